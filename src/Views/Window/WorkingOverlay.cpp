/*
 * Lays a faint dark wash over the detail area, with a centred card holding a progress bar, the
 * state's progress message and a Cancel button. The overlay is shown and hidden through
 * AnimatedPresence, following the state's working flag. Value and message signals both rerun
 * showProgress, which reads both values each time. Cancel asks the state to cancel its active
 * task.
 */
#include "Views/Window/WorkingOverlay.h"

#include "App/AppState.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/Painting.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Window/AnimatedPresence.h"

#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tallyfold {
namespace {

constexpr int kShadowBlur = 14;
// The bar counts in thousandths, so a fractional progress value moves it in steps of 0.1%.
constexpr int kProgressSteps = 1000;

// The card: rounded, on the regular material, with a hairline and a shadow
// drawn into the margin around it.
class OverlayCard : public QWidget {
  public:
    explicit OverlayCard(QWidget* parent) : QWidget(parent) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRectF shape =
            QRectF(rect()).adjusted(kShadowBlur, kShadowBlur - 4, -kShadowBlur, -kShadowBlur - 4);
        style::paintShadow(painter, shape, 12, 0.18, kShadowBlur, QPointF(0, 4));
        style::paintRoundedRect(painter, shape, 12, style::material(style::Material::regular, palette()),
                                style::withOpacity(style::color(style::Tint::primary, palette()), 0.12));
    }
};

} // namespace

WorkingOverlay::WorkingOverlay(AppState& state, QWidget* parent)
    : QWidget(parent), state_(state), card_(new OverlayCard(this)), bar_(new QProgressBar(card_)),
      message_(new style::Label({}, style::font(style::TextStyle::callout, QFont::Medium),
                                style::Tint::primary, card_)),
      presence_(new AnimatedPresence(*this, std::chrono::milliseconds(150))) {
    setObjectName(QStringLiteral("workingOverlay"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(card_, 0, Qt::AlignCenter);

    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(20 + kShadowBlur, 20 + kShadowBlur - 4, 20 + kShadowBlur,
                               20 + kShadowBlur + 4);
    column->setSpacing(12);
    bar_->setRange(0, kProgressSteps);
    bar_->setTextVisible(false);
    // The bar and the message share a width of 260, so the card does not change width as the
    // message text changes.
    bar_->setFixedWidth(260);
    bar_->setAccessibleName(tr("Progress"));
    column->addWidget(bar_, 0, Qt::AlignHCenter);
    message_->setAlignment(Qt::AlignCenter);
    message_->setMinimumWidth(260);
    column->addWidget(message_, 0, Qt::AlignHCenter);
    auto* cancel = new QPushButton(tr("Cancel"), card_);
    cancel->setAutoDefault(false);
    cancel->setToolTip(tr("Cancel current background operation"));
    cancel->setAccessibleName(tr("Cancel"));
    cancel->setAccessibleDescription(tr("Cancel current background operation"));
    cancel->setFont(style::font(style::TextStyle::caption));
    column->addWidget(cancel, 0, Qt::AlignHCenter);

    connect(cancel, &QPushButton::clicked, this, [this] { state_.cancelActiveTask(); });
    connect(&state_, &AppState::progressValueChanged, this, &WorkingOverlay::showProgress);
    connect(&state_, &AppState::progressMessageChanged, this, &WorkingOverlay::showProgress);
    // Only the working flag decides visibility; progress changes never show or hide the overlay.
    connect(&state_, &AppState::isWorkingChanged, this, [this] { presence_->setShown(state_.isWorking()); });
    // Both are synced once here, so an overlay built while a task is already running shows its
    // current state.
    showProgress();
    presence_->setShown(state_.isWorking());
}

bool WorkingOverlay::isShowing() const {
    return presence_->isShown();
}

void WorkingOverlay::showProgress() {
    const double value = state_.progressValue();
    // Progress is clamped to between 0 and 1: 0.4 becomes 0.4, 1.7 becomes 1.0, and -0.2 becomes
    // 0. NaN fails the test value > 0 and also becomes 0.
    const double fraction = value > 0 ? std::min(value, 1.0) : 0.0; // NaN reads as nothing done
    // The fraction is rounded to the nearest step: 0.4 sets 400, and 0.12345 sets 123.
    bar_->setValue(static_cast<int>(std::lround(fraction * kProgressSteps)));
    const QString message = QString::fromStdString(state_.progressMessage());
    message_->setText(message);
    message_->setAccessibleName(message);
}

void WorkingOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole overlay is washed with 8% black, under the card and its own painted shadow.
    painter.fillRect(rect(), style::withOpacity(Qt::black, 0.08));
}

} // namespace tallyfold
