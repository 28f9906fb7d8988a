/*
 * Tests the sheets that AppState flags open and close. These are the save-template sheet in the
 * workbench window, a SheetBinding around a plain QDialog, and the feedback and manual match
 * sheets. init gives each test a fresh OpenWorkbench whose window is already exposed. A sheet
 * leaves the window only some time after it closes, so the tests wait with QTRY_VERIFY before they
 * open it again.
 */
#include "OpenWorkbench.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Feedback/FeedbackView.h"
#include "Views/Sheets/ManualMatchSheet.h"
#include "Views/Sheets/SaveTemplateSheet.h"
#include "Views/Window/FocusKeeper.h"
#include "Views/Window/SheetBinding.h"
#include "Views/Window/WorkbenchView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace tallyfold;

class SheetTests : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::OpenWorkbench> open;

    // Setting the flag builds the sheet; waits for exposure only when one was found, and may
    // return null.
    SaveTemplateSheet* openSaveSheet() {
        open->state->setShowingSaveTemplateSheet(true);
        auto* sheet = open->window.findChild<SaveTemplateSheet*>();
        if (sheet) {
            (void)QTest::qWaitForWindowExposed(sheet);
        }
        return sheet;
    }
    // Finds a button by its visible text; gives nullptr when there is none.
    static QPushButton* button(QDialog& sheet, const QString& text) {
        for (QPushButton* candidate : sheet.findChildren<QPushButton*>()) {
            if (candidate->text() == text) {
                return candidate;
            }
        }
        return nullptr;
    }

  private slots:
    void init() {
        open = std::make_unique<testing::OpenWorkbench>();
        // The window must be exposed before the tests, which expect sheets to open as visible
        // window-modal children.
        QVERIFY(QTest::qWaitForWindowExposed(&open->window));
    }
    void cleanup() { open.reset(); }

    void theFlagOpensAWindowModalSheet() {
        SaveTemplateSheet* sheet = openSaveSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), &open->window);
    }

    void saveStaysDisabledForABlankNameAndReturnThenDoesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
        // Newline, no-break space, line separator, space and tab all count as blank.
        QTest::newRow("line breaks and a no-break space") << QStringLiteral("\n\u00a0\u2028 \t");
    }
    void saveStaysDisabledForABlankNameAndReturnThenDoesNothing() {
        QFETCH(QString, typed);
        SaveTemplateSheet* sheet = openSaveSheet();
        sheet->findChild<QLineEdit*>()->insert(typed); // keyClicks knows only Latin-1 keys
        QPushButton* save = button(*sheet, QStringLiteral("Save Template"));
        QVERIFY(!save->isEnabled());
        // Save is the default button but disabled, so Return leaves the sheet open and saves
        // nothing.
        QVERIFY(save->isDefault());
        QTest::keyClick(sheet->findChild<QLineEdit*>(), Qt::Key_Return);
        QVERIFY(open->state->showingSaveTemplateSheet());
        QVERIFY(sheet->isVisible());
        QVERIFY(open->state->savedTemplates().empty());
        QCOMPARE(open->state->toastMessage(), std::nullopt);
    }

    void returnSavesTheNameAsTypedAndTheStateTrimsIt() {
        SaveTemplateSheet* sheet = openSaveSheet();
        QTest::keyClicks(sheet->findChild<QLineEdit*>(), QStringLiteral("  March close  "));
        QVERIFY(button(*sheet, QStringLiteral("Save Template"))->isEnabled());
        QTest::keyClick(sheet->findChild<QLineEdit*>(), Qt::Key_Return);
        QVERIFY(!open->state->showingSaveTemplateSheet());
        QCOMPARE(open->state->savedTemplates().size(), 1u);
        QCOMPARE(open->state->savedTemplates()[0].name, "March close");
        QCOMPARE(open->state->toastMessage(), "Saved template \"March close\"");
        // The next opening starts with an empty name.
        QTRY_VERIFY(!open->window.findChild<SaveTemplateSheet*>());
        QCOMPARE(openSaveSheet()->findChild<QLineEdit*>()->text(), QString());
    }

    void cancelEscapeAndClosingSaveNothingAndEmptyTheName_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("the window manager") << 2;
    }
    void cancelEscapeAndClosingSaveNothingAndEmptyTheName() {
        QFETCH(int, how);
        SaveTemplateSheet* sheet = openSaveSheet();
        QTest::keyClicks(sheet->findChild<QLineEdit*>(), QStringLiteral("Kept?"));
        // 0 clicks Cancel, 1 presses Escape and any other value closes the window directly.
        switch (how) {
        case 0:
            button(*sheet, QStringLiteral("Cancel"))->click();
            break;
        case 1:
            QTest::keyClick(sheet->findChild<QLineEdit*>(), Qt::Key_Escape);
            break;
        default:
            sheet->close();
        }
        QVERIFY(!open->state->showingSaveTemplateSheet());
        QVERIFY(open->state->savedTemplates().empty());
        QTRY_VERIFY(!open->window.findChild<SaveTemplateSheet*>());
        QCOMPARE(openSaveSheet()->findChild<QLineEdit*>()->text(), QString());
    }

    // No button is autoDefault, so Return on a focused Cancel goes to the default Save. With an
    // empty name Save is disabled, so the flag stays set.
    void noButtonButSaveTakesReturn() {
        SaveTemplateSheet* sheet = openSaveSheet();
        for (QPushButton* candidate : sheet->findChildren<QPushButton*>()) {
            QVERIFY2(!candidate->autoDefault(), qPrintable(candidate->text()));
        }
        QPushButton* cancel = button(*sheet, QStringLiteral("Cancel"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(open->state->showingSaveTemplateSheet());
    }

    void clearingTheFlagClosesTheSheet() {
        SaveTemplateSheet* sheet = openSaveSheet();
        QPointer<SaveTemplateSheet> watched(sheet);
        open->state->setShowingSaveTemplateSheet(false);
        // Hiding follows the flag at once, but deletion comes later, hence the QPointer wait.
        QVERIFY(!sheet->isVisible());
        QTRY_VERIFY(watched.isNull());
    }

    // The binding the other sheets plug into, with a plain dialog.
    void aBoundDialogClosedByEscapeResetsItsFlag() {
        // A bare host and a FocusKeeper whose lambda returns nullptr are enough for the binding;
        // built counts the factory calls.
        QWidget host;
        FocusKeeper focus(host, [] { return nullptr; });
        int built = 0;
        SheetBinding binding(
            *open->state, &AppState::showingFeedbackSheet, &AppState::setShowingFeedbackSheet,
            &AppState::showingFeedbackSheetChanged,
            [&built](QWidget& parent) {
                ++built;
                return new QDialog(&parent);
            },
            host, focus);
        host.show();
        open->state->setShowingFeedbackSheet(true);
        QVERIFY(binding.dialog());
        QVERIFY(binding.dialog()->isVisible());
        QTest::keyClick(binding.dialog(), Qt::Key_Escape);
        QVERIFY(!open->state->showingFeedbackSheet());
        // Escape clears the flag, and the binding drops its dialog as well.
        QVERIFY(!binding.dialog());
        open->state->setShowingFeedbackSheet(true);
        QCOMPARE(built, 2); // built afresh at each opening
    }

    void theFeedbackSheetOpensFromItsFlagAndClearsItWhenClosed() {
        open->window.show();
        open->state->setShowingFeedbackSheet(true);
        auto* sheet = open->window.findChild<FeedbackView*>();
        QVERIFY(sheet != nullptr);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!open->state->showingFeedbackSheet());
    }

    void theManualMatchSheetOpensFromItsFlagAndClearsItWhenClosed() {
        // An empty result is enough for the manual match sheet to open.
        open->state->setResult(ReconciliationResult{});
        open->window.show();
        open->state->setShowingManualMatchSheet(true);
        auto* sheet = open->window.findChild<ManualMatchSheet*>();
        QVERIFY(sheet != nullptr);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!open->state->showingManualMatchSheet());
    }
};

TALLYFOLD_VIEW_TEST_MAIN(SheetTests)
#include "SheetTests.moc"
