#pragma once

#include <QColor>
#include <QList>
#include <QProxyStyle>

class QStyleOptionButton;

namespace tallyfold::style {

// The look the windows share, laid over the desktop's own style:
// - push buttons drawn for their role (ButtonRole.h), their symbols in the
//   colour of their text;
// - dividers (Divider.h) as one-pixel lines in their tone;
// - the rows chosen in lists and tables on the accent fill that their text,
//   and the pills in them, read on.
class WorkbenchStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Over `base`, or over the application's default style when there is none.
    explicit WorkbenchStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

  private:
    void drawPushButton(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawShapedFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    QList<QColor> plainFace(const QStyleOptionButton& button, const QWidget* widget) const;
};

} // namespace tallyfold::style
