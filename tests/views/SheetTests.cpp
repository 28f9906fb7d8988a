#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/SaveTemplateSheet.h"
#include "Views/SheetBinding.h"
#include "Views/WorkbenchView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace tallyfold;

class SheetTests : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestWorld> world;
    std::unique_ptr<AppState> state;
    std::unique_ptr<WorkbenchView> window;

    SaveTemplateSheet* openSaveSheet() {
        state->setShowingSaveTemplateSheet(true);
        auto* sheet = window->findChild<SaveTemplateSheet*>();
        if (sheet) {
            (void)QTest::qWaitForWindowExposed(sheet);
        }
        return sheet;
    }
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
        world = std::make_unique<testing::TestWorld>();
        state = world->makeState();
        window = std::make_unique<WorkbenchView>(*state);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        window.reset();
        state.reset();
        world.reset();
    }

    void theFlagOpensAWindowModalSheet() {
        SaveTemplateSheet* sheet = openSaveSheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), window.get());
    }

    void saveStaysDisabledForABlankNameAndReturnThenDoesNothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
        QTest::newRow("line breaks and a no-break space") << QStringLiteral("\n\u00a0\u2028 \t");
    }
    void saveStaysDisabledForABlankNameAndReturnThenDoesNothing() {
        QFETCH(QString, typed);
        SaveTemplateSheet* sheet = openSaveSheet();
        sheet->findChild<QLineEdit*>()->insert(typed); // keyClicks knows only Latin-1 keys
        QPushButton* save = button(*sheet, QStringLiteral("Save Template"));
        QVERIFY(!save->isEnabled());
        QVERIFY(save->isDefault());
        QTest::keyClick(sheet->findChild<QLineEdit*>(), Qt::Key_Return);
        QVERIFY(state->showingSaveTemplateSheet());
        QVERIFY(sheet->isVisible());
        QVERIFY(state->savedTemplates().empty());
        QCOMPARE(state->toastMessage(), std::nullopt);
    }

    void returnSavesTheNameAsTypedAndTheStateTrimsIt() {
        SaveTemplateSheet* sheet = openSaveSheet();
        QTest::keyClicks(sheet->findChild<QLineEdit*>(), QStringLiteral("  March close  "));
        QVERIFY(button(*sheet, QStringLiteral("Save Template"))->isEnabled());
        QTest::keyClick(sheet->findChild<QLineEdit*>(), Qt::Key_Return);
        QVERIFY(!state->showingSaveTemplateSheet());
        QCOMPARE(state->savedTemplates().size(), 1u);
        QCOMPARE(state->savedTemplates()[0].name, "March close");
        QCOMPARE(state->toastMessage(), "Saved template \"March close\"");
        // The next opening starts with an empty name.
        QTRY_VERIFY(!window->findChild<SaveTemplateSheet*>());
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
        QVERIFY(!state->showingSaveTemplateSheet());
        QVERIFY(state->savedTemplates().empty());
        QTRY_VERIFY(!window->findChild<SaveTemplateSheet*>());
        QCOMPARE(openSaveSheet()->findChild<QLineEdit*>()->text(), QString());
    }

    void noButtonButSaveTakesReturn() {
        SaveTemplateSheet* sheet = openSaveSheet();
        for (QPushButton* candidate : sheet->findChildren<QPushButton*>()) {
            QVERIFY2(!candidate->autoDefault(), qPrintable(candidate->text()));
        }
        QPushButton* cancel = button(*sheet, QStringLiteral("Cancel"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(state->showingSaveTemplateSheet());
    }

    void clearingTheFlagClosesTheSheet() {
        SaveTemplateSheet* sheet = openSaveSheet();
        QPointer<SaveTemplateSheet> watched(sheet);
        state->setShowingSaveTemplateSheet(false);
        QVERIFY(!sheet->isVisible());
        QTRY_VERIFY(watched.isNull());
    }

    // The binding the other sheets plug into, with a plain dialog.
    void aBoundDialogClosedByEscapeResetsItsFlag() {
        QWidget host;
        int built = 0;
        SheetBinding binding(
            *state, &AppState::showingFeedbackSheet, &AppState::setShowingFeedbackSheet,
            &AppState::showingFeedbackSheetChanged,
            [&built](QWidget& parent) {
                ++built;
                return new QDialog(&parent);
            },
            host);
        host.show();
        state->setShowingFeedbackSheet(true);
        QVERIFY(binding.dialog());
        QVERIFY(binding.dialog()->isVisible());
        QTest::keyClick(binding.dialog(), Qt::Key_Escape);
        QVERIFY(!state->showingFeedbackSheet());
        QVERIFY(!binding.dialog());
        state->setShowingFeedbackSheet(true);
        QCOMPARE(built, 2); // built afresh at each opening
    }

    void aSheetWithoutAViewOpensNothing() {
        state->setResult(ReconciliationResult{});
        state->setShowingManualMatchSheet(true);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!window->findChild<QDialog*>());
    }
};

TALLYFOLD_VIEW_TEST_MAIN(SheetTests)
#include "SheetTests.moc"
