#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace tallyfold::style {

// A container drawn as a rounded card: fill and border follow the palette.
class Card : public QWidget {
    Q_OBJECT
  public:
    enum class Fill { window, control, text, none };
    explicit Card(qreal radius = 8, Fill fill = Fill::window, double borderOpacity = 0.08,
                  QWidget* parent = nullptr);
    void setFillColor(std::optional<QColor> colour); // overrides the fill role; none restores it

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    qreal radius_;
    Fill fill_;
    double borderOpacity_;
    std::optional<QColor> fillColor_;
};

} // namespace tallyfold::style
