#pragma once

#include "Feedback/FeedbackClient.h"
#include "Feedback/FeedbackDiagnostics.h"

#include <QCoro/QCoroTask>
#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tallyfold {

struct FeedbackPayload;

namespace style {
class BusySpinner;
class Label;
class LinkButton;
class WrappingCheckBox;
} // namespace style

// The sheet in which the user sends feedback or a bug report, or writes an
// e-mail instead. It keeps its own state for one presentation and closes
// itself with accept() or reject(); whoever opens it builds a fresh one.
class FeedbackView : public QDialog {
    Q_OBJECT
  public:
    // Hands a mailto link to the desktop and tells whether a mail program took
    // it; by default QDesktopServices. Tests put their own in its place.
    using MailLinkOpener = std::function<bool(const QUrl&)>;

    explicit FeedbackView(QWidget* parent = nullptr, FeedbackClient client = FeedbackClient(),
                          MailLinkOpener openMailLink = {});

  protected:
    bool event(QEvent* event) override;

  private:
    QWidget* buildHeader();
    QWidget* buildSuccessBanner();
    QWidget* buildFailureBanner();
    QWidget* buildForm();
    QWidget* buildButtons();
    style::Label* buildMailFallback();
    void setTabOrder();

    FeedbackCategory category() const;
    void submitFeedback();
    QCoro::Task<> send(FeedbackClient client, FeedbackPayload payload);
    void openMailClient();
    // Shows the state: locking, banners, hint, summary line and buttons.
    void refresh();
    void fitHeightToContent();

    const FeedbackClient client_;
    const MailLinkOpener openMailLink_;
    const FeedbackDiagnostics diagnostics_;
    bool isSubmitting_ = false;
    bool didSucceed_ = false;
    std::optional<QString> errorMessage_;
    bool mailLinkFailed_ = false; // no mail program took the last link

    QComboBox* category_ = nullptr;
    QPlainTextEdit* message_ = nullptr;
    QLineEdit* email_ = nullptr;
    style::WrappingCheckBox* systemInfo_ = nullptr;
    style::Label* hint_ = nullptr;
    style::Label* summary_ = nullptr;
    QWidget* successBanner_ = nullptr;
    QWidget* failureBanner_ = nullptr;
    style::Label* failureText_ = nullptr;
    QPushButton* openEmailClient_ = nullptr;
    style::LinkButton* emailInstead_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* send_ = nullptr;
    style::BusySpinner* spinner_ = nullptr;
    style::Label* mailFallback_ = nullptr;
};

} // namespace tallyfold
