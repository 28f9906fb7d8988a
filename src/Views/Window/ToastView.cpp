/*
 * Shows the state's toast message as a capsule that slides up from the bottom of the layer. The
 * state's message signal sets the label and tells AnimatedPresence to show or hide it. Each
 * animation step reports a shown fraction, which place turns into the capsule's vertical position.
 * Resizes rerun place, so the capsule stays centred.
 */
#include "Views/Window/ToastView.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Window/AnimatedPresence.h"

#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace tallyfold {
namespace {

constexpr int kShadowBlur = 8;
constexpr int kShadowDrop = 3;
constexpr int kSpaceBelow = 16;

class ToastCapsule : public QWidget {
  public:
    explicit ToastCapsule(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The drawn shape is inset by the blur on every side and lifted by the drop, which leaves
        // room for the offset shadow below it. The layout margins in the constructor add the same
        // inset around the label.
        const QRectF shape = QRectF(rect()).adjusted(kShadowBlur, kShadowBlur - kShadowDrop, -kShadowBlur,
                                                     -kShadowBlur - kShadowDrop);
        // A radius of half the height makes both ends fully round.
        style::paintShadow(painter, shape, shape.height() / 2, 0.12, kShadowBlur, QPointF(0, kShadowDrop));
        style::paintCapsule(painter, shape, style::material(style::Material::ultraThin, palette()),
                            style::withOpacity(style::color(style::Tint::primary, palette()), 0.12));
    }
};

} // namespace

ToastView::ToastView(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), capsule_(new ToastCapsule(this)),
      label_(new style::Label({}, style::font(style::TextStyle::callout, QFont::Medium), style::Tint::primary,
                              capsule_)),
      presence_(new AnimatedPresence(*capsule_, std::chrono::milliseconds(200), [this](double shown) {
          // Every animation step moves the capsule, so the slide and the fade advance together.
          shownFraction_ = shown;
          place();
      })) {
    setObjectName(QStringLiteral("toast"));
    capsule_->setObjectName(QStringLiteral("toastCapsule"));
    // The layer spans the detail area; clicks pass through to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(capsule_);
    layout->setContentsMargins(14 + kShadowBlur, 8 + kShadowBlur - kShadowDrop, 14 + kShadowBlur,
                               8 + kShadowBlur + kShadowDrop);
    layout->addWidget(label_);
    connect(&state_, &AppState::toastMessageChanged, this, &ToastView::showMessage);
    showMessage();
}

QString ToastView::text() const {
    return label_->text();
}

bool ToastView::isShowing() const {
    return presence_->isShown();
}

void ToastView::showMessage() {
    const auto& message = state_.toastMessage();
    if (message) {
        // The text leaving keeps its words while it fades out.
        label_->setText(QString::fromStdString(*message));
        capsule_->setAccessibleName(label_->text());
    }
    place();
    presence_->setShown(message.has_value());
}

void ToastView::place() {
    // The capsule gets its preferred size, but never wider than the layer; its height always stays
    // the preferred one.
    const QSize size = capsule_->sizeHint().boundedTo(QSize(width(), capsule_->sizeHint().height()));
    const int restingTop = height() - kSpaceBelow - size.height() + kShadowBlur + kShadowDrop;
    // Hidden, it lies just past the bottom edge; shown, at rest above it.
    const int top =
        restingTop + static_cast<int>(std::lround((1.0 - shownFraction_) * (height() - restingTop)));
    capsule_->setGeometry((width() - size.width()) / 2, top, size.width(), size.height());
}

void ToastView::resizeEvent(QResizeEvent*) {
    place();
}

} // namespace tallyfold
