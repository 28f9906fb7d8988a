#pragma once

#include "Views/Kit/Label.h"
#include "Views/Kit/Symbol.h"
#include "Views/Kit/SymbolLabel.h"

#include <QWidget>

namespace tallyfold {

// What an empty list shows instead: a large symbol, a title and one line of
// description, centred in the space the list would take.
class Placeholder : public QWidget {
    Q_OBJECT
  public:
    Placeholder(Symbol symbol, const QString& title, QWidget* parent = nullptr);
    void setSymbol(Symbol symbol);
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    QString title() const { return title_->text(); }
    QString description() const { return description_->text(); }

  private:
    style::SymbolLabel* symbol_;
    style::Label* title_;
    style::Label* description_;
};

} // namespace tallyfold
