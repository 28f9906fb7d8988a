#include "LocalHttpServer.h"
#include "TestDoubles.h"
#include "ViewTestSupport.h"
#include "Views/Feedback/BusySpinner.h"
#include "Views/Feedback/FeedbackView.h"

#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace tallyfold;
using testing::LocalHttpServer;

// The feedback sheet as the user sees it while idle, sending, after a failed
// submission and when no mail program takes its link, in the light and the
// dark palette.
class FeedbackScreenshots : public QObject {
    Q_OBJECT

  private:
    LocalHttpServer server_;

    // `mailOpens`: whether a mail program takes the sheet's mail links.
    std::unique_ptr<FeedbackView> sheetWithMessage(bool mailOpens = true) {
        auto sheet = std::make_unique<FeedbackView>(nullptr, FeedbackClient(server_.url()),
                                                    [mailOpens](const QUrl&) { return mailOpens; });
        sheet->show();
        QTest::keyClicks(sheet->findChild<QPlainTextEdit*>(QStringLiteral("message")),
                         QStringLiteral("Importing the March statement stops at row 1204."));
        return sheet;
    }

  private slots:
    void idle() {
        FeedbackView sheet(nullptr, FeedbackClient(server_.url()), [](const QUrl&) { return true; });
        sheet.show();
        testing::saveScreenshots(sheet, QStringLiteral("feedback-idle"));
    }

    void sending() {
        server_.holdAnswers(true);
        const auto sheet = sheetWithMessage();
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendFeedback")), Qt::LeftButton);
        // The spinner held at its first frame: the same picture every time.
        for (QTimer* frames : sheet->findChild<style::BusySpinner*>()->findChildren<QTimer*>()) {
            frames->stop();
        }
        testing::saveScreenshots(*sheet, QStringLiteral("feedback-sending"));
        // The request ends before the program does.
        server_.releaseHeldAnswers();
        QVERIFY(testing::waitUntil(
            [&] { return sheet->findChild<QWidget*>(QStringLiteral("successBanner"))->isVisible(); }));
    }

    void failed() {
        server_.answerWithStatus(500);
        const auto sheet = sheetWithMessage();
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendFeedback")), Qt::LeftButton);
        QVERIFY(testing::waitUntil(
            [&] { return sheet->findChild<QWidget*>(QStringLiteral("failureBanner"))->isVisible(); }));
        // The sheet takes its new height once its layouts have taken in the banner.
        QVERIFY(testing::waitUntil(
            [&] { return sheet->height() == sheet->layout()->totalHeightForWidth(sheet->width()); }));
        testing::saveScreenshots(*sheet, QStringLiteral("feedback-failed"));
    }

    void withoutAMailProgram() {
        const auto sheet = sheetWithMessage(false);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("emailInstead")), Qt::LeftButton);
        QVERIFY(testing::waitUntil(
            [&] { return sheet->height() == sheet->layout()->totalHeightForWidth(sheet->width()); }));
        testing::saveScreenshots(*sheet, QStringLiteral("feedback-no-mail-program"));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(FeedbackScreenshots)
#include "FeedbackScreenshots.moc"
