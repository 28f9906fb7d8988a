#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QRectF>
#include <QWidget>
#include <optional>
#include <string_view>

class QPainter;

// The look every view shares: text styles relative to the application font,
// named colours taken from the palette so a dark theme stays readable, and the
// card and capsule shapes with their hairline borders. Sizes are device-
// independent pixels.
namespace tallyfold::style {

enum class TextStyle { body, headline, callout, caption, caption2, title2, title3 };

// The application font scaled for `style`, at the style's own weight unless
// one is given (headline is semibold, the others regular).
QFont font(TextStyle style);
QFont font(TextStyle style, QFont::Weight weight);
// The same size in the system's fixed-pitch font, for amounts and ids.
QFont monospacedFont(TextStyle style, QFont::Weight weight = QFont::Normal);

enum class Tint { teal, orange, green, blue, red, purple, accent, primary, secondary, tertiary };

// The tint as drawn on `palette`'s window background: the system hues in a
// lighter variant on dark palettes; primary, secondary and tertiary are the
// palette's text colour at full, half and a quarter strength.
QColor color(Tint tint, const QPalette& palette);
QColor color(Tint tint);
QColor withOpacity(QColor colour, double opacity);
bool isDark(const QPalette& palette);

// Background roles of the platform, on this palette.
QColor windowBackground(const QPalette& palette);
QColor controlBackground(const QPalette& palette);
QColor textBackground(const QPalette& palette);

// Fills of floating surfaces (the working card, the toast): the window
// background, nearly opaque (regular) or letting more through (ultra-thin).
enum class Material { regular, ultraThin };
QColor material(Material material, const QPalette& palette);

// The 0.75-pixel outline of cards, capsules and the overlay card.
inline constexpr qreal hairline = 0.75;

// A rounded rectangle filled with `fill` and outlined by a hairline of
// `border`; the outline is kept inside `rect`.
void paintRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& fill,
                      const QColor& border);
// A capsule: a rounded rectangle whose radius is half its height.
void paintCapsule(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border);

// The icon at `size` in one colour: symbols drawn in a tint, such as the
// match kinds' icons. The white glyph of a badge-like icon takes `glyph`
// instead. A null pixmap for a null icon.
QPixmap tintedPixmap(const QIcon& icon, QSize size, const QColor& colour, qreal devicePixelRatio = 1,
                     const QColor& glyph = Qt::white);

// A soft shadow of black at `opacity` under a rounded shape, fading out over
// `blur` pixels and moved by `offset`. Paint it before the shape; the widget
// needs `blur` pixels of margin around the shape.
void paintShadow(QPainter& painter, const QRectF& shape, qreal radius, double opacity, qreal blur,
                 QPointF offset);

// A label in one text style and tint; the tint follows the application's
// palette when it changes (light to dark and back).
class Label : public QLabel {
    Q_OBJECT
  public:
    explicit Label(const QString& text = {}, TextStyle style = TextStyle::body, Tint tint = Tint::primary,
                   QWidget* parent = nullptr);
    Label(const QString& text, const QFont& font, Tint tint, QWidget* parent = nullptr);
    void setTint(Tint tint);
    Tint tint() const { return tint_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyTint();
    Tint tint_;
};

// A push button drawn for its role: `prominent` as a rounded field of the
// accent colour with its readable ink (the primary action of a pane or a
// sheet), as a plain button while disabled; `destructive` as a plain button
// with red text and symbol. Follows the application's palette like Label.
class ActionButton : public QPushButton {
    Q_OBJECT
  public:
    enum class Role { prominent, destructive };
    ActionButton(Role role, const QString& text, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyColours();
    Role role_;
};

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

// A symbol of the icon table as a one-colour icon in `ink`, the way text is
// drawn; a null icon when the symbol has none. Disabled buttons grey it out
// by themselves.
QIcon symbolIcon(std::string_view symbol, int size, const QColor& ink);
QIcon symbolIcon(std::string_view symbol, int size, Tint tint, const QPalette& palette);

// A one-pixel line between stacked parts, in the text colour at 12 %.
class Divider : public QWidget {
    Q_OBJECT
  public:
    explicit Divider(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A symbol of the icon table drawn in one tint at one size, like text; the
// tint follows the application's palette. Empty when the symbol has no icon.
class Symbol : public QLabel {
    Q_OBJECT
  public:
    Symbol(std::string_view symbol, int size, Tint tint, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void applyTint();
    QIcon icon_;
    int size_;
    Tint tint_;
};

// A push button filled with the accent colour: the prominent action of a row.
// Its colours follow the application's palette.
class ProminentButton : public QPushButton {
    Q_OBJECT
  public:
    explicit ProminentButton(const QString& text = {}, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyAccent();
};

// One segment of a segmented picker: a checkable button filled with the
// accent colour while it is the chosen one. Put the segments of one picker in
// an exclusive QButtonGroup, side by side without spacing.
class SegmentButton : public QPushButton {
    Q_OBJECT
  public:
    explicit SegmentButton(const QString& text = {}, QWidget* parent = nullptr);

  protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyLook();
};

} // namespace tallyfold::style
