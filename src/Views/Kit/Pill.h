#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/TextStyle.h"

#include <QWidget>

class QPainter;

namespace tallyfold::style {

// A short text in a capsule tinted with its own colour: the status and
// confidence pills, the source card's pills, the reason chips.
class Pill : public QWidget {
    Q_OBJECT
  public:
    explicit Pill(const QString& text = {}, Tint tint = Tint::secondary, QWidget* parent = nullptr);
    void setText(const QString& text);
    void setTint(Tint tint);
    void setFont(TextStyle style, QFont::Weight weight);
    QString text() const { return text_; }
    Tint tint() const { return tint_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // How much of its text colour fills the capsule.
    static constexpr double fillOpacity = 0.15;

    // The pill's drawing, shared with delegates that paint pills in table cells.
    static QSize sizeFor(const QString& text, const QFont& font);
    static void paint(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                      Tint tint, const QPalette& palette);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    Tint tint_;
    QFont font_;
};

} // namespace tallyfold::style
