/*
 * Builds the feedback sheet from top to bottom and keeps its state in four members: isSubmitting_,
 * didSucceed_, errorMessage_ and mailLinkFailed_. Every change to that state or to the inputs goes
 * through refresh(), which derives enabling, visibility and button texts from the state alone.
 * Sending goes from submitFeedback(), which validates and locks, to the send() coroutine, which
 * awaits the client and records success or failure. The mailto path runs through openMailClient().
 * The fixed-width sheet refits its height on each layout request.
 */
#include "Views/Feedback/FeedbackView.h"

#include "Feedback/FeedbackError.h"
#include "Feedback/FeedbackPayload.h"
#include "Views/Feedback/BusySpinner.h"
#include "Views/Feedback/LinkButton.h"
#include "Views/Feedback/TintedCard.h"
#include "Views/Feedback/WrappingCheckBox.h"
#include "Views/Kit/ButtonRole.h"
#include "Views/Kit/Card.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Divider.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/MenuPicker.h"
#include "Views/Kit/SymbolIcons.h"
#include "Views/Kit/SymbolLabel.h"
#include "Views/Kit/TextStyle.h"
#include "Views/Kit/TintedSymbols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyfold {
namespace {

using style::Label;
using style::TextStyle;
using style::Tint;

// This one width serves both as the sheet's fixed width and as the width for which
// fitHeightToContent() computes the height.
constexpr int kWidth = 480;

QFont sectionTitleFont() {
    return style::font(TextStyle::callout, QFont::Medium);
}

// With an owner, the layout is installed on that widget. Without one, the caller must add it to
// another layout, as the nested rows and columns do.
QVBoxLayout* column(int spacing, QWidget* owner = nullptr) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QHBoxLayout* row(int spacing, QWidget* owner = nullptr) {
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A symbol as tall as a line of text in `size`.
style::SymbolLabel* symbol(Symbol which, TextStyle size, Tint tint) {
    // The symbol is sized to the line height of the given text style, so it lines up with text set
    // in that style.
    return new style::SymbolLabel(which, QFontMetrics(style::font(size)).height(), tint);
}

// Stacks a medium-weight title over its control, 5 px apart, the way the form's sections are laid
// out.
QWidget* section(const QString& title, QWidget* control) {
    auto* widget = new QWidget;
    QVBoxLayout* layout = column(5, widget);
    layout->addWidget(new Label(title, sectionTitleFont(), Tint::primary));
    layout->addWidget(control);
    return widget;
}

} // namespace

// Diagnostics are taken once here, so the summary line shown and the payload sent describe the
// same system.
FeedbackView::FeedbackView(QWidget* parent, FeedbackClient client, MailLinkOpener openMailLink)
    : QDialog(parent), client_(std::move(client)),
      openMailLink_(openMailLink ? std::move(openMailLink) : MailLinkOpener(&QDesktopServices::openUrl)),
      diagnostics_(FeedbackDiagnostics::current()) {
    setWindowTitle(tr("Send Feedback / Report Bug"));
    setFixedWidth(kWidth);
    QVBoxLayout* layout = column(16, this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(buildHeader());
    // The banners and the mail notice are kept as members while they are added, because refresh()
    // toggles their visibility.
    layout->addWidget(successBanner_ = buildSuccessBanner());
    layout->addWidget(failureBanner_ = buildFailureBanner());
    layout->addWidget(buildForm());
    layout->addWidget(style::makeDivider());
    layout->addWidget(buildButtons());
    layout->addWidget(mailFallback_ = buildMailFallback());
    // refresh() must run only after every build step, since it touches every widget pointer.
    // Fitting comes last, so the first height matches the initial visibility.
    setTabOrder();
    refresh();
    fitHeightToContent();
}

QWidget* FeedbackView::buildHeader() {
    auto* header = new QWidget;
    QHBoxLayout* layout = row(10, header);
    layout->addWidget(symbol(Symbol::bubbleLeftAndExclamationmarkBubbleRight, TextStyle::title2, Tint::teal),
                      0, Qt::AlignTop);
    QVBoxLayout* lines = column(2);
    lines->addWidget(new Label(tr("Send Feedback / Report Bug"), TextStyle::headline));
    auto* note =
        new Label(tr("Zero financial or CSV data is ever attached. Sent directly to the Tallyfold team."),
                  TextStyle::caption, Tint::secondary);
    note->setWordWrap(true);
    lines->addWidget(note);
    layout->addLayout(lines, 1);
    return header;
}

QWidget* FeedbackView::buildSuccessBanner() {
    auto* banner = new style::TintedCard(Tint::green);
    banner->setObjectName(QStringLiteral("successBanner"));
    QHBoxLayout* layout = row(10, banner);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(symbol(Symbol::checkmarkCircleFill, TextStyle::title3, Tint::green));
    layout->addWidget(new Label(tr("Thank you \u2014 feedback received!"),
                                style::font(TextStyle::callout, QFont::DemiBold), Tint::primary),
                      1);
    return banner;
}

QWidget* FeedbackView::buildFailureBanner() {
    auto* banner = new style::TintedCard(Tint::orange);
    banner->setObjectName(QStringLiteral("failureBanner"));
    QVBoxLayout* layout = column(8, banner);
    layout->setContentsMargins(10, 10, 10, 10);
    QHBoxLayout* message = row(8);
    message->addWidget(symbol(Symbol::exclamationmarkTriangleFill, TextStyle::body, Tint::orange), 0,
                       Qt::AlignTop);
    // The failure label starts empty; refresh() fills it from errorMessage_.
    failureText_ = new Label({}, TextStyle::caption, Tint::primary);
    failureText_->setObjectName(QStringLiteral("failureText"));
    failureText_->setWordWrap(true);
    message->addWidget(failureText_, 1);
    layout->addLayout(message);

    const QString support = FeedbackClient::supportEmail();
    openEmailClient_ = new QPushButton(style::symbolIcon(Symbol::envelopeFill, QPalette::ButtonText),
                                       tr("Open Email Client (%1)").arg(support));
    openEmailClient_->setObjectName(QStringLiteral("openEmailClient"));
    openEmailClient_->setFont(style::font(TextStyle::callout));
    openEmailClient_->setToolTip(
        tr("Compose an email to %1 with your message and diagnostics prefilled").arg(support));
    // With auto-default off, a focused button does not take over Return from Send, which is the
    // dialog's default.
    openEmailClient_->setAutoDefault(false);
    connect(openEmailClient_, &QPushButton::clicked, this, &FeedbackView::openMailClient);
    layout->addWidget(openEmailClient_, 0, Qt::AlignLeft);
    return banner;
}

QWidget* FeedbackView::buildForm() {
    auto* form = new QWidget;
    QVBoxLayout* layout = column(12, form);

    category_ = new MenuPicker;
    category_->setObjectName(QStringLiteral("category"));
    category_->setAccessibleName(tr("Category"));
    // Items are added in allCases order, and category() relies on that to map the combo index back
    // to a case.
    for (const FeedbackCategory category : allCases<FeedbackCategory>()) {
        category_->addItem(QString::fromUtf8(rawValue(category)));
    }
    // The subject written out for mailing by hand follows the category.
    connect(category_, &QComboBox::currentIndexChanged, this, &FeedbackView::refresh);
    layout->addWidget(section(tr("Category"), category_));

    auto* messageSection = new QWidget;
    QVBoxLayout* messageLayout = column(5, messageSection);
    QHBoxLayout* titleRow = row(0);
    titleRow->addWidget(new Label(tr("Message"), sectionTitleFont(), Tint::primary));
    titleRow->addStretch(1);
    hint_ = new Label(tr("Min %1 characters").arg(FeedbackClient::minimumMessageLength), TextStyle::caption,
                      Tint::secondary);
    hint_->setObjectName(QStringLiteral("messageHint"));
    titleRow->addWidget(hint_);
    messageLayout->addLayout(titleRow);
    // The editor sits on a rounded text-coloured card of its own; its own
    // frame and background give way to the card.
    auto* editorCard = new style::Card(6, style::Card::Fill::text, 0.16);
    editorCard->setMinimumHeight(124);
    editorCard->setMaximumHeight(160);
    QVBoxLayout* editorLayout = column(0, editorCard);
    editorLayout->setContentsMargins(6, 6, 6, 6);
    message_ = new QPlainTextEdit;
    message_->setObjectName(QStringLiteral("message"));
    message_->setAccessibleName(tr("Message"));
    message_->setFont(style::font(TextStyle::body));
    message_->setFrameShape(QFrame::NoFrame);
    message_->viewport()->setAutoFillBackground(false);
    // Tab moves the focus instead of inserting a tab character, so the tab chain set in
    // setTabOrder() passes through the editor.
    message_->setTabChangesFocus(true);
    message_->setPlaceholderText(
        tr("Describe the bug, feature idea, or bank/CSV format you'd like Tallyfold to support\u2026"));
    // Each edit reruns refresh(), so the hint and the Send button follow the message's validity as
    // it is typed.
    connect(message_, &QPlainTextEdit::textChanged, this, &FeedbackView::refresh);
    editorLayout->addWidget(message_);
    messageLayout->addWidget(editorCard);
    layout->addWidget(messageSection);

    email_ = new QLineEdit;
    email_->setObjectName(QStringLiteral("email"));
    email_->setAccessibleName(tr("Reply Email (Optional)"));
    email_->setPlaceholderText(QStringLiteral("you@example.com"));
    layout->addWidget(section(tr("Reply Email (Optional)"), email_));

    auto* systemSection = new QWidget;
    QVBoxLayout* systemLayout = column(4, systemSection);
    systemInfo_ = new style::WrappingCheckBox(
        tr("Include anonymized system info (App version, OS version, CPU arch \u2014 zero file data)"),
        style::font(TextStyle::callout));
    systemInfo_->setObjectName(QStringLiteral("includeSystemInfo"));
    // Checked by default, so the summary line starts out visible.
    systemInfo_->box().setChecked(true);
    connect(&systemInfo_->box(), &QCheckBox::toggled, this, &FeedbackView::refresh);
    systemLayout->addWidget(systemInfo_);
    summary_ =
        new Label(diagnostics_.summaryLine(), style::monospacedFont(TextStyle::caption), Tint::secondary);
    summary_->setObjectName(QStringLiteral("systemSummary"));
    summary_->setContentsMargins(20, 0, 0, 0);
    systemLayout->addWidget(summary_);
    layout->addWidget(systemSection);
    return form;
}

QWidget* FeedbackView::buildButtons() {
    auto* buttons = new QWidget;
    QHBoxLayout* layout = row(10, buttons);
    const QString support = FeedbackClient::supportEmail();
    emailInstead_ = new style::LinkButton(tr("Email Instead"));
    emailInstead_->setObjectName(QStringLiteral("emailInstead"));
    emailInstead_->setIcon(style::symbolIcon(Symbol::envelopeFill, QPalette::Link));
    emailInstead_->setFont(style::font(TextStyle::callout));
    emailInstead_->setToolTip(tr("Open your default email client addressed to %1").arg(support));
    emailInstead_->setAutoDefault(false);
    connect(emailInstead_, &QPushButton::clicked, this, &FeedbackView::openMailClient);
    layout->addWidget(emailInstead_);
    layout->addStretch(1);

    cancel_ = new QPushButton(tr("Cancel"));
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setAutoDefault(false);
    // Escape reaches reject() through QDialog; after a success the button
    // reads "Done" and the sheet is accepted.
    connect(cancel_, &QPushButton::clicked, this, [this] { didSucceed_ ? accept() : reject(); });
    layout->addWidget(cancel_);

    send_ = new QPushButton(tr("Send Feedback"));
    send_->setObjectName(QStringLiteral("sendFeedback"));
    style::setRole(*send_, style::ButtonRole::prominent);
    send_->setIcon(icons::icon(Symbol::paperplaneFill));
    send_->setAutoDefault(false);
    send_->setDefault(true); // Return, while the button is enabled and shown
    // The spinner is a child QObject of the Send button and goes away with it.
    spinner_ = new style::BusySpinner(*send_);
    connect(send_, &QPushButton::clicked, this, &FeedbackView::submitFeedback);
    layout->addWidget(send_);
    return buttons;
}

// Shown when no mail program takes the link: the address and the subject to
// write by hand, selectable so that they can be copied.
style::Label* FeedbackView::buildMailFallback() {
    auto* notice = new Label({}, TextStyle::caption, Tint::secondary);
    notice->setObjectName(QStringLiteral("mailFallback"));
    notice->setWordWrap(true);
    notice->setTextFormat(Qt::PlainText);
    notice->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return notice;
}

void FeedbackView::setTabOrder() {
    // Consecutive pairs are chained below, so focus runs through the array in order.
    QWidget* order[] = {category_,        message_,      email_,  &systemInfo_->box(),
                        openEmailClient_, emailInstead_, cancel_, send_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // Qualified because the member setTabOrder() hides the static QWidget overload.
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

FeedbackCategory FeedbackView::category() const {
    const auto& cases = allCases<FeedbackCategory>();
    const int index = category_->currentIndex();
    // An index outside the case list, such as -1 when nothing is selected, falls back to
    // bugReport.
    return index >= 0 && index < static_cast<int>(cases.size()) ? cases[static_cast<std::size_t>(index)]
                                                                : FeedbackCategory::bugReport;
}

void FeedbackView::submitFeedback() {
    // Rechecks what refresh() already enforces on the button, so a repeated trigger during a send
    // or after a success starts no second request.
    if (isSubmitting_ || didSucceed_ || !FeedbackClient::isMessageValid(message_->toPlainText())) {
        return;
    }
    // The old error is cleared so that the failure banner hides while the retry runs.
    errorMessage_.reset();
    isSubmitting_ = true;
    // refresh() runs before the request starts, so the inputs lock and the spinner shows at once.
    refresh();
    // The returned task is not awaited here; the coroutine reports its outcome through the members
    // itself.
    send(client_, FeedbackPayload::compose(category(), message_->toPlainText(), email_->text(),
                                           systemInfo_->box().isChecked(), diagnostics_));
}

// The client and the payload are taken by value, so the coroutine frame owns them after
// submitFeedback() has returned.
QCoro::Task<> FeedbackView::send(FeedbackClient client, FeedbackPayload payload) {
    // The sheet may be closed and deleted while the answer is awaited: the
    // request still goes out, but its outcome then has nowhere to show.
    const QPointer<FeedbackView> sheet(this);
    std::optional<QString> failure;
    try {
        co_await client.submit(std::move(payload), FeedbackClient::sharedSession());
    } catch (const FeedbackError& error) {
        failure = error.description();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Once the sheet is gone, any member access would touch a deleted object, so the coroutine
    // stops here.
    if (sheet.isNull()) {
        co_return;
    }
    if (failure) {
        errorMessage_ =
            tr("Could not send feedback online (%1). You can send it via email instead:").arg(*failure);
    } else {
        didSucceed_ = true;
    }
    // isSubmitting_ is cleared on both outcomes; after a success, didSucceed_ alone keeps the form
    // locked.
    isSubmitting_ = false;
    refresh();
}

void FeedbackView::openMailClient() {
    // When no link can be built, nothing happens and the previous fallback state stays.
    if (const std::optional<QUrl> url =
            FeedbackClient::mailtoURL(category(), message_->toPlainText(), email_->text(),
                                      systemInfo_->box().isChecked(), diagnostics_)) {
        // Reflects only the latest attempt, so a later successful open hides the hand-written
        // fallback again.
        mailLinkFailed_ = !openMailLink_(*url);
        refresh();
    }
}

void FeedbackView::refresh() {
    // Inputs are locked both while a request is out and for good after a success.
    const bool locked = isSubmitting_ || didSucceed_;
    const bool valid = FeedbackClient::isMessageValid(message_->toPlainText());
    // The whole checkbox widget is disabled, which covers its title as well as the box.
    for (QWidget* control : {static_cast<QWidget*>(category_), static_cast<QWidget*>(message_),
                             static_cast<QWidget*>(email_), static_cast<QWidget*>(systemInfo_)}) {
        control->setEnabled(!locked);
    }
    hint_->setVisible(!valid);
    summary_->setVisible(systemInfo_->box().isChecked());
    successBanner_->setVisible(didSucceed_);
    failureBanner_->setVisible(errorMessage_.has_value());
    // With no error, the label is emptied along with the banner being hidden.
    failureText_->setText(errorMessage_.value_or(QString()));
    cancel_->setText(didSucceed_ ? tr("Done") : tr("Cancel"));
    // After a success the Send button disappears and only Done is left.
    send_->setVisible(!didSucceed_);
    send_->setEnabled(valid && !locked);
    send_->setText(isSubmitting_ ? tr("Sending\u2026") : tr("Send Feedback"));
    // start() and stop() ignore repeats, so calling them on every refresh is harmless.
    if (isSubmitting_) {
        spinner_->start();
    } else {
        spinner_->stop();
    }
    mailFallback_->setVisible(mailLinkFailed_);
    // Recomputed on every refresh even while hidden, so the subject already matches the current
    // category when the notice appears.
    mailFallback_->setText(tr("No email app could be opened. Write to us by hand:\nTo: %1\nSubject: %2")
                               .arg(FeedbackClient::supportEmail(), FeedbackClient::mailSubject(category())));
}

bool FeedbackView::event(QEvent* event) {
    // The base class runs first, so the layouts have processed the request before the height is
    // measured.
    const bool handled = QDialog::event(event);
    // Banners and wrapped lines come and go with the state; once the layouts
    // have taken in a change (a posted layout request), the sheet takes the
    // height its content needs at its fixed width.
    if (event->type() == QEvent::LayoutRequest) {
        fitHeightToContent();
    }
    return handled;
}

void FeedbackView::fitHeightToContent() {
    QLayout* content = layout();
    // Height-for-width is preferred because wrapped labels grow taller as the width shrinks; the
    // plain size hint is used only when the layout has no such dependency.
    setFixedHeight(content->hasHeightForWidth() ? content->totalHeightForWidth(kWidth)
                                                : content->totalSizeHint().height());
}

} // namespace tallyfold
