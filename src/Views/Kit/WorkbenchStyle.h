#pragma once

#include <QProxyStyle>

namespace tallyfold::style {

// The look the windows share, laid over the desktop's own style: the rows
// chosen in lists and tables lie on the accent fill that their text, and the
// pills in them, read on.
class WorkbenchStyle : public QProxyStyle {
    Q_OBJECT
  public:
    // Over `base`, or over the application's default style when there is none.
    explicit WorkbenchStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

} // namespace tallyfold::style
