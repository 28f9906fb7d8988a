// The detail inspector beside the results: the selected match group in cents, its signals and rows.
#pragma once

#include "Models/MatchGroup.h"
#include "Views/Kit/Colours.h"

#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace tallyfold {

class AppState;
class Placeholder;

// The inspector beside the results table: the selected group in full (header,
// cents breakdown, match signals, the rows of both sides) with its review
// buttons, or a placeholder while no group is selected. Keeps no state: it is
// built afresh from the state's selected group whenever that, the result or
// the currency symbol changes.
class DetailInspectorView : public QWidget {
    Q_OBJECT
  public:
    explicit DetailInspectorView(AppState& state, QWidget* parent = nullptr);

    Placeholder* placeholder() const { return placeholder_; }
    // The shown group's content, or null while the placeholder shows.
    QWidget* details() const { return details_; }

  private:
    void rebuild();
    QWidget* headerSection(const MatchGroup& group);
    QWidget* centsBreakdownCard(const MatchGroup& group);
    QWidget* reasonChipsSection(const MatchGroup& group);
    QWidget* rowsListSection(const QString& title, const std::vector<TransactionRecord>& rows,
                             style::Tint tint);
    QWidget* actionButtons(const MatchGroup& group);

    AppState& state_;
    QStackedWidget* stack_;
    Placeholder* placeholder_;
    QScrollArea* scroller_;
    QWidget* details_ = nullptr;
};

} // namespace tallyfold
