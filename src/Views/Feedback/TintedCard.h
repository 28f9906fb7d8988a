#pragma once

#include "Views/Kit/Colours.h"

#include <QWidget>

namespace tallyfold::style {

// A rounded card washed in one tint: the fill at 12 % and a hairline outline
// at 30 % of the tint, as the notice banners are drawn.
class TintedCard : public QWidget {
    Q_OBJECT
  public:
    explicit TintedCard(Tint tint, qreal radius = 8, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Tint tint_;
    qreal radius_;
};

} // namespace tallyfold::style
