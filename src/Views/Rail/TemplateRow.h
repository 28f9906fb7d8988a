#pragma once

#include "Models/TallyfoldTemplate.h"

#include <QWidget>

class QAbstractButton;

namespace tallyfold {

class AppState;
class SymbolButton;

// One saved template in the rail: a button that applies it (its name and its
// two presets) and one that deletes it at once. The row keeps its own copy of
// the template, since the list it came from is replaced by a delete.
class TemplateRow : public QWidget {
    Q_OBJECT
  public:
    TemplateRow(AppState& state, TallyfoldTemplate templ, QWidget* parent = nullptr);

    const TallyfoldTemplate& shownTemplate() const { return template_; }
    QAbstractButton* applyButton() const { return apply_; }
    SymbolButton* deleteButton() const { return delete_; }

  private:
    AppState& state_;
    TallyfoldTemplate template_;
    QAbstractButton* apply_;
    SymbolButton* delete_;
};

} // namespace tallyfold
