#pragma once

#include "Views/Kit/Colours.h"

#include <QWidget>
#include <string_view>

namespace tallyfold {

// What an empty list shows instead: a large symbol, a title and one line of
// description, centred in the space the list would take.
class Placeholder : public QWidget {
    Q_OBJECT
  public:
    Placeholder(std::string_view symbolName, const QString& title, QWidget* parent = nullptr);
    void setSymbol(std::string_view symbolName);
    void setTitle(const QString& title);
    void setDescription(const QString& description);
    QString title() const { return title_->text(); }
    QString description() const { return description_->text(); }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void paintSymbol();

    std::string_view symbolName_;
    QLabel* symbol_;
    style::Label* title_;
    style::Label* description_;
};

} // namespace tallyfold
