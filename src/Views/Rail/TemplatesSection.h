#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace tallyfold {

class AppState;
class SymbolButton;
class TemplateRow;
namespace style {
class Label;
}

// The saved templates at the foot of the rail, newest first, with the button
// that opens the save-template sheet.
class TemplatesSection : public QWidget {
    Q_OBJECT
  public:
    explicit TemplatesSection(AppState& state, QWidget* parent = nullptr);

    SymbolButton* saveButton() const { return save_; }
    style::Label* emptyNote() const { return empty_; }
    QList<TemplateRow*> rows() const { return rows_; }

  private:
    void showTemplates();

    AppState& state_;
    SymbolButton* save_;
    style::Label* empty_;
    QVBoxLayout* rowList_;
    QList<TemplateRow*> rows_;
};

} // namespace tallyfold
