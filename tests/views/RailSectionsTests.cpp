/*
 * Tests the rail's sections against the app state from the RailTest base. The rules section's
 * steppers, toggles and run button are checked for their texts, their ranges and what they write
 * to the rules. A walk of the focus chain checks that Tab crosses the whole rail in reading order.
 * The templates section is checked for its empty note and for applying and deleting templates that
 * share a name.
 */
#include "App/AppState.h"
#include "RailTestSupport.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Kit/Label.h"
#include "Views/Kit/SymbolButton.h"
#include "Views/Rail/ColumnMappingSection.h"
#include "Views/Rail/ColumnPicker.h"
#include "Views/Rail/ConfigRailView.h"
#include "Views/Rail/DropZone.h"
#include "Views/Rail/RuleStepper.h"
#include "Views/Rail/RulesSection.h"
#include "Views/Rail/SourceCardView.h"
#include "Views/Rail/TemplateRow.h"
#include "Views/Rail/TemplatesSection.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

using namespace tallyfold;
using testing::tableWith;

class RailSectionsTests : public testing::RailTest {
    Q_OBJECT

    enum Stepper { dateWindow, amountTolerance, maxBatchSize };

    // Maps the enum to its stepper; each enumerator has a case, so nullptr is only a fallback.
    static RuleStepper* stepperOf(RulesSection& section, Stepper which) {
        switch (which) {
        case dateWindow:
            return section.dateWindow();
        case amountTolerance:
            return section.amountTolerance();
        case maxBatchSize:
            return section.maxBatchSize();
        }
        return nullptr;
    }

    void saveTemplate(const std::string& name, SourcePreset presetA, int64_t atSecond) {
        // Sets the clock to a fixed base plus atSecond, so each template saved gets a distinct,
        // later time.
        world->clock.setNow(Timestamp{std::chrono::seconds{1774958400 + atSecond}});
        state->setPresetA(presetA);
        state->saveCurrentTemplate(name);
    }

  private slots:
    void theDefaultsReadAsTheRulesStand() {
        RulesSection section(*state);
        // The defaults read as ±3 days, a $0.00 tolerance and a batch size of 6.
        QCOMPARE(section.dateWindow()->text(), QStringLiteral("\u00B13d"));
        QCOMPARE(section.amountTolerance()->text(), QStringLiteral("$0.00"));
        QCOMPARE(section.maxBatchSize()->text(), QStringLiteral("6 rows"));
        QVERIFY(section.feeAdjustment()->isChecked());
        QVERIFY(section.batching()->isChecked());
        QVERIFY(section.fuzzyReview()->isChecked());
        QVERIFY(!section.maxBatchSizeRow()->isHidden());
        QCOMPARE(section.feeAdjustment()->text(), QStringLiteral("Net of Processing Fees"));
        QCOMPARE(section.batching()->text(), QStringLiteral("1:N Subset-Sum Batching"));
        QCOMPARE(section.fuzzyReview()->text(), QStringLiteral("Fuzzy Review Queue"));
        QCOMPARE(section.runButton()->text(), QStringLiteral("Run Reconciliation"));
        QCOMPARE(section.runButton()->toolTip(),
                 QStringLiteral("Re-run reconciliation with current mappings and rules (Ctrl+R)"));
    }

    void steppersMoveInsideTheirRange_data() {
        QTest::addColumn<int>("stepper");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("text");
        // The date window steps by one within 0 to 5, so Up at 5 and Down at 0 stay put.
        QTest::newRow("date window up from 5")
            << int(dateWindow) << qint64(5) << int(Qt::Key_Up) << qint64(5) << "\u00B15d";
        QTest::newRow("date window down from 0")
            << int(dateWindow) << qint64(0) << int(Qt::Key_Down) << qint64(0) << "\u00B10d";
        QTest::newRow("date window up from 2")
            << int(dateWindow) << qint64(2) << int(Qt::Key_Up) << qint64(3) << "\u00B13d";
        // The tolerance steps by five cents up to 500 cents ($5.00).
        QTest::newRow("tolerance up from 0")
            << int(amountTolerance) << qint64(0) << int(Qt::Key_Up) << qint64(5) << "$0.05";
        QTest::newRow("tolerance up from 500")
            << int(amountTolerance) << qint64(500) << int(Qt::Key_Up) << qint64(500) << "$5.00";
        QTest::newRow("tolerance down from 0")
            << int(amountTolerance) << qint64(0) << int(Qt::Key_Down) << qint64(0) << "$0.00";
        // The batch size stays within 2 to 10 and steps by one.
        QTest::newRow("batch size up from 10")
            << int(maxBatchSize) << qint64(10) << int(Qt::Key_Up) << qint64(10) << "10 rows";
        QTest::newRow("batch size down from 2")
            << int(maxBatchSize) << qint64(2) << int(Qt::Key_Down) << qint64(2) << "2 rows";
        QTest::newRow("batch size down from 6")
            << int(maxBatchSize) << qint64(6) << int(Qt::Key_Down) << qint64(5) << "5 rows";
    }
    void steppersMoveInsideTheirRange() {
        QFETCH(int, stepper);
        QFETCH(qint64, start);
        QFETCH(int, key);
        QFETCH(qint64, expected);
        QFETCH(QString, text);
        // Indexed by Stepper, so its order must match the enum's. std::array deduction needs all
        // three member pointers to be of one type.
        static constexpr std::array fields{&MatchingRules::dateToleranceDays,
                                           &MatchingRules::amountToleranceCents,
                                           &MatchingRules::maxBatchSize};
        const auto field = fields[static_cast<std::size_t>(stepper)];
        MatchingRules rules;
        rules.*field = start;
        state->setRules(rules);
        RulesSection section(*state);
        QTest::keyClick(stepperOf(section, static_cast<Stepper>(stepper)), static_cast<Qt::Key>(key));
        QCOMPARE(state->rules().*field, expected);
        QCOMPARE(stepperOf(section, static_cast<Stepper>(stepper))->text(), text);
        // Sets the expected value in the local copy and compares the whole rules, so any other
        // field that changed would fail.
        rules.*field = expected;
        QCOMPARE(state->rules(), rules); // nothing else moved
    }

    // A stored 9 is shown as "±9d" and left unchanged until a step; Down then lands on the top of
    // the range, 5, rather than on 8.
    void aStoredValueOutsideTheRangeIsShownAsStored() {
        MatchingRules rules;
        rules.dateToleranceDays = 9; // from a template, never clamped on the way in
        state->setRules(rules);
        RulesSection section(*state);
        QCOMPARE(section.dateWindow()->text(), QStringLiteral("\u00B19d"));
        QCOMPARE(state->rules().dateToleranceDays, 9);
        QTest::keyClick(section.dateWindow(), Qt::Key_Down);
        QCOMPARE(state->rules().dateToleranceDays, 5);
    }

    void theToleranceFollowsTheCurrencySymbol() {
        MatchingRules rules;
        rules.amountToleranceCents = 5;
        state->setRules(rules);
        RulesSection section(*state);
        QCOMPARE(section.amountTolerance()->text(), QStringLiteral("$0.05"));
        // Changing the currency symbol redraws the tolerance text but leaves the stored 5 cents
        // alone.
        state->setCurrencySymbol("\u20AC");
        QCOMPARE(section.amountTolerance()->text(), QStringLiteral("\u20AC0.05"));
        QCOMPARE(state->rules().amountToleranceCents, 5);
    }

    void togglesWriteTheRulesAndBatchingShowsTheBatchSize() {
        RulesSection section(*state);
        section.show();
        // Up from the default 6 gives 7.
        QTest::keyClick(section.maxBatchSize(), Qt::Key_Up);
        QCOMPARE(state->rules().maxBatchSize, 7);

        // Turning batching off hides the batch-size row but keeps 7, and turning it back on shows
        // 7 again.
        QTest::mouseClick(section.batching(), Qt::LeftButton);
        QVERIFY(!state->rules().enableOneToNBatching);
        QVERIFY(section.maxBatchSizeRow()->isHidden());
        QCOMPARE(state->rules().maxBatchSize, 7);
        QTest::mouseClick(section.batching(), Qt::LeftButton);
        QVERIFY(state->rules().enableOneToNBatching);
        QVERIFY(section.maxBatchSizeRow()->isVisible());
        QCOMPARE(section.maxBatchSize()->text(), QStringLiteral("7 rows"));

        QTest::mouseClick(section.feeAdjustment(), Qt::LeftButton);
        QVERIFY(!state->rules().includeFeeAdjustment);
        QTest::mouseClick(section.fuzzyReview(), Qt::LeftButton);
        QVERIFY(!state->rules().enableFuzzyReview);

        MatchingRules rules = state->rules();
        rules.enableFuzzyReview = true;
        // Rules set from outside update the checkbox to match.
        state->setRules(rules); // as from the settings window
        QVERIFY(section.fuzzyReview()->isChecked());
    }

    void runIsEnabledWithBothSourcesAndNoWork_data() {
        QTest::addColumn<bool>("loadA");
        QTest::addColumn<bool>("loadB");
        QTest::addColumn<bool>("working");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("nothing loaded") << false << false << false << false;
        QTest::newRow("only A") << true << false << false << false;
        QTest::newRow("only B") << false << true << false << false;
        QTest::newRow("both") << true << true << false << true;
        QTest::newRow("both, working") << true << true << true << false;
    }
    // Run is enabled only when both tables are loaded and no work is running. Once work stops, it
    // follows whether both tables are loaded.
    void runIsEnabledWithBothSourcesAndNoWork() {
        QFETCH(bool, loadA);
        QFETCH(bool, loadB);
        QFETCH(bool, working);
        QFETCH(bool, enabled);
        RulesSection section(*state);
        QVERIFY(!section.runButton()->isEnabled());
        if (loadA) {
            state->setTableA(tableWith({"Amount"}));
        }
        if (loadB) {
            state->setTableB(tableWith({"Amount"}));
        }
        state->setIsWorking(working);
        QCOMPARE(section.runButton()->isEnabled(), enabled);
        state->setIsWorking(false);
        QCOMPARE(section.runButton()->isEnabled(), loadA && loadB);
    }

    void runCallsTheStatesRun() {
        RulesSection section(*state);
        section.show();
        state->setTableA(tableWith({"Amount"}));
        state->setTableB(tableWith({"Amount"}));
        // Amount unmapped: the run refuses with its banner, which shows it was asked.
        QTest::mouseClick(section.runButton(), Qt::LeftButton);
        QVERIFY(state->bannerError().has_value());
    }

    void theRailIsWalkedByTabInReadingOrder() {
        state->setTableA(tableWith({"Amount"}));
        ConfigRailView rail(*state);
        rail.show();
        state->saveCurrentTemplate("Added while the rail is shown");
        // Saving a template here adds a row to the shown rail, so it has a Tab stop to check.
        QApplication::processEvents(); // rows added to a shown rail show themselves a moment later
        SourceCardView* cardA = rail.sourceCardA();
        ColumnMappingSection* mapping = cardA->mappingSection();
        mapping->setExpanded(true);
        RulesSection* rules = rail.rulesSection();
        TemplateRow* row = rail.templatesSection()->rows().value(0);
        QVERIFY(row != nullptr);

        QList<QWidget*> expected{cardA->openButton(), cardA->dropZone(), cardA->presetMenu(),
                                 mapping->disclosure()};
        // Each mapping row adds its picker's menu as a stop, in row order.
        for (int picker = 0; picker < ColumnMappingSection::rowCount; ++picker) {
            expected.append(mapping->picker(static_cast<ColumnMappingSection::Row>(picker))->menu());
        }
        expected += {mapping->invertToggle(),
                     rail.sourceCardB()->openButton(),
                     rail.sourceCardB()->dropZone(),
                     rail.sourceCardB()->presetMenu(),
                     rules->dateWindow(),
                     rules->amountTolerance(),
                     rules->feeAdjustment(),
                     rules->batching(),
                     rules->maxBatchSize(),
                     rules->fuzzyReview(),
                     rules->runButton(),
                     rail.templatesSection()->saveButton(),
                     row->applyButton(),
                     row->deleteButton()};
        // Walks the focus chain once around, starting at the first expected widget, and records
        // each visible, enabled widget that takes Tab focus, leaving out the rail itself.
        QList<QWidget*> visited;
        QWidget* widget = expected.first();
        do {
            const bool stops =
                (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
            if (stops && widget != &rail) {
                visited.append(widget);
            }
            widget = widget->nextInFocusChain();
        } while (widget != expected.first());
        const qsizetype runIndex = expected.indexOf(rules->runButton());
        expected.removeAt(runIndex); // disabled until both sources are loaded
        QCOMPARE(visited, expected);
    }

    // With no templates there are no rows and only the note shows; Save asks the state to show the
    // save-template sheet.
    void withoutTemplatesOnlyTheNoteShows() {
        TemplatesSection section(*state);
        QVERIFY(section.rows().isEmpty());
        QVERIFY(!section.emptyNote()->isHidden());
        QCOMPARE(section.emptyNote()->text(), QStringLiteral("No saved templates yet."));
        QCOMPARE(section.saveButton()->toolTip(),
                 QStringLiteral("Save current presets, mappings, and rules as a .tallyfold.json template"));
        section.show();
        QTest::mouseClick(section.saveButton(), Qt::LeftButton);
        QVERIFY(state->showingSaveTemplateSheet());
    }

    // Three templates are saved, two of them named "March close". Rows are told apart by id, and
    // their order matches savedTemplates.
    void templatesWithTheSameNameAreAppliedAndDeletedApart() {
        TemplatesSection section(*state);
        section.resize(280, 300);
        section.show();
        saveTemplate("March close", SourcePreset::paypalActivity, 0);
        saveTemplate("March close", SourcePreset::amexBusiness, 60);
        saveTemplate("Quarter end", SourcePreset::squareSettlements, 120);
        QCOMPARE(section.rows().size(), 3);
        QVERIFY(section.emptyNote()->isHidden());
        const std::vector<TallyfoldTemplate> saved = state->savedTemplates();
        for (int index = 0; index < 3; ++index) {
            QCOMPARE(section.rows()[index]->shownTemplate().id, saved[static_cast<std::size_t>(index)].id);
        }
        TemplateRow* amex = section.rows()[1];
        QCOMPARE(amex->shownTemplate().presetA, SourcePreset::amexBusiness);
        QCOMPARE(amex->applyButton()->toolTip(), QStringLiteral("Apply template \"March close\""));
        QCOMPARE(amex->deleteButton()->toolTip(), QStringLiteral("Delete template \"March close\""));
        QCOMPARE(amex->applyButton()->accessibleDescription(),
                 QStringLiteral("Amex Business \u2194 Mercury Bank"));

        state->setPresetA(SourcePreset::genericCSV);
        // Applying the Amex row sets preset A back to Amex Business and shows a toast naming the
        // template.
        QTest::mouseClick(amex->applyButton(), Qt::LeftButton);
        QCOMPARE(state->presetA(), SourcePreset::amexBusiness);
        QCOMPARE(state->toastMessage(), std::optional<std::string>("Applied template \"March close\""));

        // Deleting the Amex row removes only that template, leaving the first March close and
        // Quarter end.
        QTest::mouseClick(amex->deleteButton(), Qt::LeftButton);
        QCOMPARE(section.rows().size(), 2);
        QCOMPARE(section.rows()[0]->shownTemplate().id, saved[0].id);
        QCOMPARE(section.rows()[1]->shownTemplate().id, saved[2].id);
        QCOMPARE(state->savedTemplates().size(), 2u);

        QTest::mouseClick(section.rows()[1]->deleteButton(), Qt::LeftButton);
        // Deleting the last two rows brings the empty note back.
        QTest::mouseClick(section.rows()[0]->deleteButton(), Qt::LeftButton);
        QVERIFY(section.rows().isEmpty());
        QVERIFY(!section.emptyNote()->isHidden());
        QApplication::processEvents(); // the rows go once their clicks have returned
    }
};

TALLYFOLD_VIEW_TEST_MAIN(RailSectionsTests)
#include "RailSectionsTests.moc"
