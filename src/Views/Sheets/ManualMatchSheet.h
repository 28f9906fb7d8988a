#pragma once

#include "Models/SourceSide.h"
#include "Models/TransactionRecord.h"
#include "Models/Uuid.h"

#include <QDialog>
#include <unordered_set>
#include <vector>

class QListView;
class QPushButton;

namespace tallyfold {

class AppState;
template <class Row> class RowTableModel;
namespace style {
class Label;
}

// Links unmatched rows of both sides by hand. Starts from the results table's
// row selections, keeps its own copy of them (never written back), and hands
// the chosen rows, in the result's order, to the state's manual link. A
// window-modal dialog: Link Selected accepts, Cancel or Escape rejects.
class ManualMatchSheet : public QDialog {
    Q_OBJECT
  public:
    explicit ManualMatchSheet(AppState& state, QWidget* parent = nullptr);

    QListView* list(SourceSide side) const { return side == SourceSide::sourceA ? listA_ : listB_; }
    QPushButton* linkButton() const { return link_; }
    QPushButton* cancelButton() const { return cancel_; }

    // The chosen records of one side, in the order of the result's unmatched list.
    std::vector<TransactionRecord> chosenRows(SourceSide side) const;

  private:
    RowTableModel<TransactionRecord>& model(SourceSide side) const {
        return side == SourceSide::sourceA ? *modelA_ : *modelB_;
    }
    QWidget* buildPane(SourceSide side);
    QWidget* buildBottomBar();
    void showSelection(SourceSide side);
    void takeSelection(SourceSide side);
    void showTotals();
    void linkSelected();

    AppState& state_;
    std::unordered_set<Uuid> selectedA_;
    std::unordered_set<Uuid> selectedB_;
    RowTableModel<TransactionRecord>* modelA_;
    RowTableModel<TransactionRecord>* modelB_;
    QListView* listA_ = nullptr;
    QListView* listB_ = nullptr;
    style::Label* headingA_ = nullptr;
    style::Label* headingB_ = nullptr;
    style::Label* countA_ = nullptr;
    style::Label* countB_ = nullptr;
    style::Label* sumA_ = nullptr;
    style::Label* sumB_ = nullptr;
    style::Label* variance_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* link_ = nullptr;
    bool showingSelection_ = false;
};

} // namespace tallyfold
