/*
 * Exercises FeedbackView end to end against a LocalHttpServer. A Sheet builds the view with a
 * FeedbackClient aimed at the server and a mail callback that records each link and reports
 * mailOpens; tests then type, click and wait for banners. The sheet moves from idle to sending,
 * where the form locks and Send reads "Sending…". It ends in success, with the form locked and
 * Cancel reading Done, or failure, with the form editable and a reason plus email fallbacks.
 * Holding server answers lets a test act while a request is in flight, and waitUntil polls because
 * replies arrive through the event loop.
 */
#include "Feedback/FeedbackPayload.h"
#include "LocalHttpServer.h"
#include "TestDoubles.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Feedback/FeedbackView.h"
#include "Views/Feedback/WrappingCheckBox.h"
#include "Views/Window/MenuCommands.h"
#include "Views/Window/WorkbenchToolbar.h"
#include "Views/Window/WorkbenchView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QUrlQuery>
#include <memory>
#include <vector>

using namespace tallyfold;
using testing::LocalHttpServer;
using testing::waitUntil;

namespace {

// One sheet over a local server, with its widgets at hand and every mail
// link it opens recorded instead of opened; a mail program takes the links
// while `mailOpens` holds.
struct Sheet {
    // The callback captures this and lives inside the view, so a Sheet must stay in place.
    // mailOpens and openedMailLinks are declared before view, so they exist before the view is
    // built and are destroyed after it.
    explicit Sheet(const QUrl& endpoint, std::chrono::milliseconds timeout = FeedbackClient::defaultTimeout)
        : view(std::make_unique<FeedbackView>(nullptr, FeedbackClient(endpoint, timeout),
                                              [this](const QUrl& url) {
                                                  // Each link is recorded instead of opened; the
                                                  // returned flag tells the view whether a mail
                                                  // program took it.
                                                  openedMailLinks.push_back(url);
                                                  return mailOpens;
                                              })) {
        view->show();
        // Waits for exposure so that key, mouse and focus events reach the widgets.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }

    // Searches at any depth by object name and aborts the run with qFatal when nothing matches, so
    // a renamed widget fails loudly instead of yielding null.
    template <class Widget> Widget* find(const char* name) const {
        auto* widget = view->findChild<Widget*>(QLatin1String(name));
        if (widget == nullptr) {
            qFatal("no widget named %s", name);
        }
        return widget;
    }
    QComboBox* category() const { return find<QComboBox>("category"); }
    QPlainTextEdit* message() const { return find<QPlainTextEdit>("message"); }
    QLineEdit* email() const { return find<QLineEdit>("email"); }
    // The checkbox is wrapped in a WrappingCheckBox, and box() gives the inner QCheckBox that
    // tests click and check.
    QCheckBox* systemInfo() const { return &find<style::WrappingCheckBox>("includeSystemInfo")->box(); }
    QLabel* summary() const { return find<QLabel>("systemSummary"); }
    QLabel* hint() const { return find<QLabel>("messageHint"); }
    QWidget* successBanner() const { return find<QWidget>("successBanner"); }
    QWidget* failureBanner() const { return find<QWidget>("failureBanner"); }
    QLabel* failureText() const { return find<QLabel>("failureText"); }
    QPushButton* openEmailClient() const { return find<QPushButton>("openEmailClient"); }
    QPushButton* emailInstead() const { return find<QPushButton>("emailInstead"); }
    QPushButton* cancel() const { return find<QPushButton>("cancel"); }
    QPushButton* send() const { return find<QPushButton>("sendFeedback"); }
    QLabel* mailFallback() const { return find<QLabel>("mailFallback"); }

    // Locked needs all four inputs disabled and editable needs all four enabled. A half-enabled
    // form satisfies neither, so the two are not negations of each other.
    bool formLocked() const {
        return !category()->isEnabled() && !message()->isEnabled() && !email()->isEnabled() &&
               !systemInfo()->isEnabled();
    }
    bool formEditable() const {
        return category()->isEnabled() && message()->isEnabled() && email()->isEnabled() &&
               systemInfo()->isEnabled();
    }
    // Key clicks for plain text; other text arrives in one key event, as an
    // input method commits it.
    void type(const QString& text) const {
        // Decided for the whole string: a single non-ASCII character sends everything as one
        // event.
        bool latin = true;
        for (const QChar c : text) {
            latin = latin && c.unicode() < 0x80;
        }
        if (latin) {
            for (const QChar c : text) {
                if (c == QLatin1Char('\n')) {
                    // A newline goes as Return so the message field breaks the line as typing
                    // would.
                    QTest::keyClick(message(), Qt::Key_Return);
                } else {
                    // Every character here is below 0x80, so toLatin1 keeps it unchanged.
                    QTest::keyClick(message(), c.toLatin1());
                }
            }
        } else {
            // Key_unknown with the full text delivers combining marks together with their base
            // letters.
            QTest::sendKeyEvent(QTest::Click, message(), Qt::Key_unknown, text, Qt::NoModifier);
        }
    }
    void clickSend() const { QTest::mouseClick(send(), Qt::LeftButton); }

    // Read on each call of the mail callback, so a test can flip it between clicks to change what
    // the next click sees.
    bool mailOpens = true;
    std::vector<QUrl> openedMailLinks;
    std::unique_ptr<FeedbackView> view;
};

// FullyDecoded undoes percent-encoding, so comparisons use plain text, including newlines in the
// body.
QString decodedQueryItem(const QUrl& url, const QString& name) {
    return QUrlQuery(url).queryItemValue(name, QUrl::FullyDecoded);
}

// Lets the held answer go; true once the reply has finished and the code
// awaiting it, resumed through a queued call, has run.
bool releaseAndAwaitTheAnswer(LocalHttpServer& server) {
    // The spy is on the shared session, so it counts the replies of every client using it; the
    // wait expects exactly one.
    QSignalSpy finished(&FeedbackClient::sharedSession(), &QNetworkAccessManager::finished);
    server.releaseHeldAnswers();
    if (!waitUntil([&] { return finished.count() == 1; })) {
        return false;
    }
    // The reply's handling resumes through a queued call, and sending posted events runs it before
    // the caller checks the result.
    QCoreApplication::sendPostedEvents();
    return true;
}

// Failure text is this prefix, the reason, then the suffix; tests vary only the reason.
const QString kFailurePrefix = QStringLiteral("Could not send feedback online (");
const QString kFailureSuffix = QStringLiteral("). You can send it via email instead:");

} // namespace

class FeedbackViewTests : public QObject {
    Q_OBJECT

  private slots:
    void aNewSheetIsIdleAndEmpty() {
        LocalHttpServer server;
        const Sheet sheet(server.url());
        QCOMPARE(sheet.category()->currentText(), QStringLiteral("Bug Report"));
        QStringList titles;
        for (int i = 0; i < sheet.category()->count(); ++i) {
            titles << sheet.category()->itemText(i);
        }
        // The categories appear in this order, with Bug Report first and selected.
        QCOMPARE(titles, QStringList({"Bug Report", "Feature Request", "CSV / Bank Format Request"}));
        QVERIFY(sheet.message()->toPlainText().isEmpty());
        QCOMPARE(sheet.message()->placeholderText(),
                 QStringLiteral("Describe the bug, feature idea, or bank/CSV format you'd like Tallyfold to "
                                "support\u2026"));
        QVERIFY(sheet.email()->text().isEmpty());
        QVERIFY(!sheet.email()->placeholderText().isEmpty());
        QVERIFY(sheet.systemInfo()->isChecked());
        QVERIFY(sheet.summary()->isVisible());
        // The summary line is the diagnostics' own summaryLine for this machine.
        QCOMPARE(sheet.summary()->text(), FeedbackDiagnostics::current().summaryLine());
        QVERIFY(sheet.hint()->isVisible());
        QCOMPARE(sheet.hint()->text(), QStringLiteral("Min 5 characters"));
        QCOMPARE(sheet.cancel()->text(), QStringLiteral("Cancel"));
        QVERIFY(sheet.send()->isVisible());
        // Send stays disabled until the message is valid.
        QVERIFY(!sheet.send()->isEnabled());
        QCOMPARE(sheet.send()->text(), QStringLiteral("Send Feedback"));
        QVERIFY(!sheet.successBanner()->isVisible());
        QVERIFY(!sheet.failureBanner()->isVisible());
        QVERIFY(!sheet.mailFallback()->isVisible());
        QVERIFY(sheet.formEditable());
        QCOMPARE(sheet.view->width(), 480);
    }

    // Validity counts characters after trimming, so "   abcd  " counts as 4. The combined row has
    // 5 base letters with two marks each, 15 code units, and is valid under either count.
    void theHintAndSendFollowTheTrimmedMessage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four letters") << "abcd" << false;
        QTest::newRow("four letters in blanks") << "   abcd  " << false;
        QTest::newRow("five letters") << "abcde" << true;
        QTest::newRow("only blanks") << "        " << false;
        QTest::newRow("five combined characters")
            << QString::fromUtf8("a\u0301\u0323e\u0301\u0323i\u0301\u0323o\u0301\u0323u\u0301\u0323") << true;
    }
    void theHintAndSendFollowTheTrimmedMessage() {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        LocalHttpServer server;
        const Sheet sheet(server.url());
        sheet.type(typed);
        // Typing must reproduce the text exactly, so validity is judged on what was typed.
        QCOMPARE(sheet.message()->toPlainText(), typed);
        QCOMPARE(sheet.hint()->isVisible(), !valid);
        QCOMPARE(sheet.send()->isEnabled(), valid);
    }

    // "Slow" is 4 characters, "!" makes 5, and Backspace returns to 4, so 5 is the exact
    // threshold.
    void theFifthLetterEnablesSending() {
        LocalHttpServer server;
        const Sheet sheet(server.url());
        sheet.type(QStringLiteral("Slow"));
        QVERIFY(sheet.hint()->isVisible());
        QVERIFY(!sheet.send()->isEnabled());
        sheet.type(QStringLiteral("!"));
        QVERIFY(!sheet.hint()->isVisible());
        QVERIFY(sheet.send()->isEnabled());
        QTest::keyClick(sheet.message(), Qt::Key_Backspace);
        QVERIFY(sheet.hint()->isVisible());
        QVERIFY(!sheet.send()->isEnabled());
    }

    void theRequestCarriesWhatWasTypedAndNothingElse_data() {
        QTest::addColumn<bool>("includeSystemInfo");
        QTest::newRow("system info") << true;
        QTest::newRow("no system info") << false;
    }
    void theRequestCarriesWhatWasTypedAndNothingElse() {
        QFETCH(bool, includeSystemInfo);
        LocalHttpServer server;
        const Sheet sheet(server.url());
        // Index 2 is "CSV / Bank Format Request".
        sheet.category()->setCurrentIndex(2);
        // Outer blanks on the message and email are trimmed before sending; the inner newline
        // survives.
        sheet.type(QStringLiteral("  Please read\nQIF files  "));
        QTest::keyClicks(sheet.email(), QStringLiteral(" me@example.com "));
        if (!includeSystemInfo) {
            // The box starts checked, so one click unchecks it.
            QTest::mouseClick(sheet.systemInfo(), Qt::LeftButton);
        }
        QCOMPARE(sheet.summary()->isVisible(), includeSystemInfo);
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.successBanner()->isVisible(); }));
        QCOMPARE(server.requests().size(), 1);
        const FeedbackDiagnostics diagnostics = FeedbackDiagnostics::current();
        // Without system info the three diagnostic fields are sent as empty strings; the last
        // field names the app.
        const FeedbackPayload expected{QStringLiteral("CSV / Bank Format Request"),
                                       QStringLiteral("Please read\nQIF files"),
                                       QStringLiteral("me@example.com"),
                                       includeSystemInfo ? diagnostics.appVersion : QString(),
                                       includeSystemInfo ? diagnostics.osVersion : QString(),
                                       includeSystemInfo ? diagnostics.arch : QString(),
                                       QStringLiteral("Tallyfold")};
        // The body must equal the payload's JSON exactly, so no extra field is sent.
        QCOMPARE(server.requests().front().body, expected.toJson());
    }

    void whileSendingTheFormIsLockedButCancelCloses() {
        LocalHttpServer server;
        // Holding answers keeps the request in flight while the locked state is checked.
        server.holdAnswers(true);
        const Sheet sheet(server.url());
        sheet.type(QStringLiteral("Crash on export"));
        sheet.clickSend();
        QVERIFY(sheet.formLocked());
        QVERIFY(!sheet.send()->isEnabled());
        QCOMPARE(sheet.send()->text(), QStringLiteral("Sending\u2026"));
        QVERIFY(sheet.cancel()->isEnabled());
        // Email Instead stays usable while a request runs.
        QVERIFY(sheet.emailInstead()->isEnabled());
        QVERIFY(waitUntil([&] { return server.requests().size() == 1; }));
        // Return cannot start a second submission.
        QTest::keyClick(sheet.view.get(), Qt::Key_Return);
        // Send is disabled, so this click must not start a second request either.
        QTest::mouseClick(sheet.send(), Qt::LeftButton);
        QTest::mouseClick(sheet.cancel(), Qt::LeftButton);
        QVERIFY(!sheet.view->isVisible());
        // Cancel closes the sheet as a rejected dialog even mid-request.
        QCOMPARE(sheet.view->result(), int(QDialog::Rejected));

        // The request still ends; the closed sheet takes in its outcome
        // without showing it.
        server.releaseHeldAnswers();
        // isVisibleTo judges the banner against the hidden sheet, since isVisible is false for
        // every child of a hidden window.
        QVERIFY(waitUntil([&] { return sheet.successBanner()->isVisibleTo(sheet.view.get()); }));
        // Still one request: neither Return nor the Send click sent again.
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(!sheet.view->isVisible());
    }

    void deletingTheSheetWhileSendingIsSafe() {
        LocalHttpServer server;
        server.holdAnswers(true);
        Sheet sheet(server.url());
        sheet.type(QStringLiteral("Crash on export"));
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return server.requests().size() == 1; }));
        // Destroys the view while its request is still outstanding.
        sheet.view.reset();

        QVERIFY(releaseAndAwaitTheAnswer(server));
        // No top-level window may be visible after the late reply has been handled.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }

    void aSuccessThanksTheUserAndLocksTheForm() {
        LocalHttpServer server;
        // 201 counts as success as well as 200.
        server.answerWithStatus(201);
        const Sheet sheet(server.url());
        sheet.type(QStringLiteral("Lovely tool"));
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.successBanner()->isVisible(); }));
        QVERIFY(!sheet.failureBanner()->isVisible());
        // After success Send is hidden and only Done remains to close the sheet.
        QVERIFY(!sheet.send()->isVisible());
        QCOMPARE(sheet.cancel()->text(), QStringLiteral("Done"));
        QVERIFY(sheet.formLocked());
        QCOMPARE(sheet.message()->toPlainText(), QStringLiteral("Lovely tool"));

        // Return after success must send nothing, while Email Instead still opens a link.
        QTest::keyClick(sheet.view.get(), Qt::Key_Return);
        QTest::mouseClick(sheet.emailInstead(), Qt::LeftButton);
        QCOMPARE(sheet.openedMailLinks.size(), std::size_t(1));
        QCOMPARE(server.requests().size(), 1);

        QTest::mouseClick(sheet.cancel(), Qt::LeftButton);
        QVERIFY(!sheet.view->isVisible());
    }

    void aRefusedSubmissionOffersEmailAndCanBeSentAgain() {
        LocalHttpServer server;
        server.answerWithStatus(500);
        const Sheet sheet(server.url());
        // Index 1 is "Feature Request", which the mailto link below must carry.
        sheet.category()->setCurrentIndex(1);
        sheet.type(QStringLiteral("Dark mode please"));
        QTest::keyClicks(sheet.email(), QStringLiteral("me@example.com"));
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.failureBanner()->isVisible(); }));
        QCOMPARE(sheet.failureText()->text(),
                 kFailurePrefix + QStringLiteral("Server returned HTTP 500.") + kFailureSuffix);
        // After a failure the form unlocks and keeps what was typed, so the user can retry.
        QVERIFY(sheet.formEditable());
        QVERIFY(sheet.send()->isEnabled());
        QCOMPARE(sheet.send()->text(), QStringLiteral("Send Feedback"));
        QCOMPARE(sheet.cancel()->text(), QStringLiteral("Cancel"));
        QCOMPARE(sheet.message()->toPlainText(), QStringLiteral("Dark mode please"));

        QTest::mouseClick(sheet.openEmailClient(), Qt::LeftButton);
        QCOMPARE(sheet.openedMailLinks.size(), std::size_t(1));
        // The link must equal one built from the same category, message and email by
        // FeedbackClient::mailtoURL.
        QCOMPARE(sheet.openedMailLinks.front(),
                 *FeedbackClient::mailtoURL(FeedbackCategory::featureRequest, u"Dark mode please",
                                            u"me@example.com", true, FeedbackDiagnostics::current()));

        // The retry gets 200 but is held, so the locked state shows before release.
        server.answerWithStatus(200);
        server.holdAnswers(true);
        // Return in the email field resends, and the failure banner hides as the retry starts.
        QTest::keyClick(sheet.email(), Qt::Key_Return);
        QVERIFY(!sheet.failureBanner()->isVisible());
        QVERIFY(sheet.formLocked());
        server.releaseHeldAnswers();
        QVERIFY(waitUntil([&] { return sheet.successBanner()->isVisible(); }));
        // Two requests in total: the refused one and the retry.
        QCOMPARE(server.requests().size(), 2);
    }

    void withoutANetworkTheSheetEndsInTheFailureBanner() {
        // Takes a free local port and closes the listener, so connecting there is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        const Sheet sheet(QUrl(QStringLiteral("http://127.0.0.1:%1/api/feedback").arg(port)));
        sheet.type(QStringLiteral("Offline report"));
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.failureBanner()->isVisible(); }));
        QCOMPARE(sheet.failureText()->text(),
                 kFailurePrefix + QStringLiteral("Connection refused") + kFailureSuffix);
        QTest::mouseClick(sheet.openEmailClient(), Qt::LeftButton);
        QCOMPARE(sheet.openedMailLinks.size(), std::size_t(1));
        QCOMPARE(sheet.openedMailLinks.front().scheme(), QStringLiteral("mailto"));
        // The body starts with the message, then a blank line and the "---" diagnostics block.
        QVERIFY(decodedQueryItem(sheet.openedMailLinks.front(), QStringLiteral("body"))
                    .startsWith("Offline report\n\n---"));
    }

    // Qt reports its transfer timeout as a cancellation; the user is told
    // that the server was too slow, not that they cancelled.
    void aServerThatNeverAnswersEndsInTheTimedOutBanner() {
        LocalHttpServer server;
        // The server accepts but never answers; the 300 ms client timeout ends the request.
        server.answerWith(LocalHttpServer::Answer::silence);
        const Sheet sheet(server.url(), std::chrono::milliseconds(300));
        sheet.type(QStringLiteral("Slow server report"));
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.failureBanner()->isVisible(); }));
        QCOMPARE(sheet.failureText()->text(),
                 kFailurePrefix + QStringLiteral("The request timed out.") + kFailureSuffix);
        // A timeout, like any failure, leaves the form editable.
        QVERIFY(sheet.formEditable());
    }

    // Without a mail program both e-mail buttons leave the user the address
    // and the subject to write by hand, following the chosen category.
    void withoutAMailProgramTheAddressAndSubjectAreShown_data() {
        QTest::addColumn<bool>("fromFailureBanner");
        QTest::newRow("Email Instead") << false;
        QTest::newRow("Open Email Client") << true;
    }
    void withoutAMailProgramTheAddressAndSubjectAreShown() {
        QFETCH(bool, fromFailureBanner);
        LocalHttpServer server;
        // 503 produces the failure banner for the Open Email Client case.
        server.answerWithStatus(503);
        Sheet sheet(server.url());
        sheet.mailOpens = false;
        sheet.type(QStringLiteral("Please read QIF"));
        if (fromFailureBanner) {
            sheet.clickSend();
            QVERIFY(waitUntil([&] { return sheet.failureBanner()->isVisible(); }));
        }
        // The notice appears only after a mail link goes unopened.
        QVERIFY(!sheet.mailFallback()->isVisible());
        QTest::mouseClick(fromFailureBanner ? sheet.openEmailClient() : sheet.emailInstead(), Qt::LeftButton);
        QCOMPARE(sheet.openedMailLinks.size(), std::size_t(1));
        QVERIFY(sheet.mailFallback()->isVisible());
        const QString notice = sheet.mailFallback()->text();
        QVERIFY2(notice.contains(QStringLiteral("To: ") + FeedbackClient::supportEmail()),
                 qPrintable(notice));
        // The subject follows the selected category, Bug Report by default.
        QVERIFY2(notice.contains(QStringLiteral("Subject: [Tallyfold] Bug Report")), qPrintable(notice));
        // The notice text is selectable so the user can copy the address and subject.
        QVERIFY(sheet.mailFallback()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));

        // Changing the category after the notice shows updates its subject at once.
        sheet.category()->setCurrentIndex(2);
        QVERIFY2(sheet.mailFallback()->text().contains(
                     QStringLiteral("Subject: [Tallyfold] CSV / Bank Format Request")),
                 qPrintable(sheet.mailFallback()->text()));

        // Once a mail program takes the link, the notice goes.
        sheet.mailOpens = true;
        QTest::mouseClick(sheet.emailInstead(), Qt::LeftButton);
        QVERIFY(!sheet.mailFallback()->isVisible());
    }

    void emailInsteadWorksBeforeAnythingIsTyped_data() {
        QTest::addColumn<bool>("includeSystemInfo");
        QTest::addColumn<QString>("body");
        const FeedbackDiagnostics diagnostics = FeedbackDiagnostics::current();
        // With an empty message the body holds only the diagnostics block; without system info it
        // is empty.
        QTest::newRow("system info") << true
                                     << QStringLiteral("---\nApp: Tallyfold ") + diagnostics.appVersion +
                                            QStringLiteral("\nOS: ") + diagnostics.osVersion +
                                            QStringLiteral("\nArch: ") + diagnostics.arch;
        QTest::newRow("no system info") << false << QString();
    }
    void emailInsteadWorksBeforeAnythingIsTyped() {
        QFETCH(bool, includeSystemInfo);
        QFETCH(QString, body);
        LocalHttpServer server;
        const Sheet sheet(server.url());
        sheet.systemInfo()->setChecked(includeSystemInfo);
        QTest::mouseClick(sheet.emailInstead(), Qt::LeftButton);
        QCOMPARE(sheet.openedMailLinks.size(), std::size_t(1));
        const QUrl& link = sheet.openedMailLinks.front();
        // A mailto URL carries the address as its path.
        QCOMPARE(link.path(), FeedbackClient::supportEmail());
        QCOMPARE(decodedQueryItem(link, QStringLiteral("subject")), QStringLiteral("[Tallyfold] Bug Report"));
        QCOMPARE(decodedQueryItem(link, QStringLiteral("body")), body);
        // Opening the mail link leaves the sheet open.
        QVERIFY(sheet.view->isVisible());
    }

    void returnSendsOnlyAValidMessageAndEscapeCloses() {
        LocalHttpServer server;
        server.holdAnswers(true);
        const Sheet sheet(server.url());
        QTest::keyClicks(sheet.email(), QStringLiteral("me@example.com"));
        // Return with an empty message must not send or lock anything.
        QTest::keyClick(sheet.email(), Qt::Key_Return);
        QVERIFY(!sheet.formLocked());
        sheet.type(QStringLiteral("Works well"));
        // Once the message is valid, Return from the email field sends it.
        QTest::keyClick(sheet.email(), Qt::Key_Return);
        QVERIFY(sheet.formLocked());
        QVERIFY(waitUntil([&] { return server.requests().size() == 1; }));
        // Escape closes the sheet as rejected while the request is still held.
        QTest::keyClick(sheet.view.get(), Qt::Key_Escape);
        QVERIFY(!sheet.view->isVisible());
        QCOMPARE(sheet.view->result(), int(QDialog::Rejected));
        server.releaseHeldAnswers();
        QVERIFY(waitUntil([&] { return sheet.successBanner()->isVisibleTo(sheet.view.get()); }));
        QVERIFY(!sheet.view->isVisible());
    }

    // Banners and wrapped lines come and go; the sheet grows and shrinks so
    // that nothing is clipped.
    void theSheetFitsItsContentInEveryState() {
        LocalHttpServer server;
        // 404 produces the failure banner.
        server.answerWithStatus(404);
        const Sheet sheet(server.url());
        // The sheet fits when its height equals its layout's height for the current width.
        const auto fits = [&] {
            QLayout* layout = sheet.view->layout();
            return sheet.view->height() == layout->totalHeightForWidth(sheet.view->width());
        };
        // Polled because the height changes only after queued layout passes.
        QVERIFY(waitUntil(fits));
        const int idleHeight = sheet.view->height();
        sheet.type(QStringLiteral("A message long enough"));
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.failureBanner()->isVisible(); }));
        QVERIFY(waitUntil(fits));
        // The failure banner makes the sheet taller than when idle.
        QVERIFY(sheet.view->height() > idleHeight);
        QLabel* text = sheet.failureText();
        // The wrapped failure text gets at least the height its width needs, so no line is
        // clipped.
        QVERIFY(text->height() >= text->heightForWidth(text->width()));

        // Swapping the failure banner for the success banner must fit again.
        server.answerWithStatus(200);
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.successBanner()->isVisible(); }));
        QVERIFY(waitUntil(fits));
    }

    void theWindowsMenuAndToolbarOpenTheSheet_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Help menu") << true;
        QTest::newRow("toolbar") << false;
    }
    void theWindowsMenuAndToolbarOpenTheSheet() {
        QFETCH(bool, fromMenu);
        testing::TestWorld world;
        const std::unique_ptr<AppState> state = world.makeState();
        WorkbenchView window(*state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        (fromMenu ? window.commands().sendFeedback : window.toolbar().feedback)->trigger();
        QVERIFY(state->showingFeedbackSheet());
        // The sheet is created as a child of the window.
        const auto* sheet = window.findChild<FeedbackView*>();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
    }

    void everyControlIsNamedAndReachedByTabInOrder() {
        LocalHttpServer server;
        // A failure shows Open Email Client, so all eight controls exist for the tab check.
        server.answerWithStatus(500);
        const Sheet sheet(server.url());
        sheet.type(QStringLiteral("Show the banner"));
        sheet.clickSend();
        QVERIFY(waitUntil([&] { return sheet.failureBanner()->isVisible(); }));

        const QList<QWidget*> order{
            sheet.category(),        sheet.message(),      sheet.email(),  sheet.systemInfo(),
            sheet.openEmailClient(), sheet.emailInstead(), sheet.cancel(), sheet.send()};
        for (QWidget* control : order) {
            auto* button = qobject_cast<QAbstractButton*>(control);
            // A control counts as named through its accessible name, or, for a button, through its
            // text.
            const bool named = !control->accessibleName().isEmpty() || (button && !button->text().isEmpty());
            QVERIFY2(named, qPrintable(control->objectName()));
        }
        // Focus and Tab work only in the active window.
        QApplication::setActiveWindow(sheet.view.get());
        sheet.category()->setFocus();
        // Each Tab must move focus to the next control in the list, starting from the category
        // box.
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
    }
};

// The macro supplies main for this class, and the moc include adds the meta-object code for a
// Q_OBJECT class defined in a .cpp file.
TALLYFOLD_VIEW_TEST_MAIN(FeedbackViewTests)
#include "FeedbackViewTests.moc"
