/*
 * Builds a SettingsView on a fresh TestWorld state for each test. It checks that the currency
 * segments and the four rule steppers show AppState's values and write user changes back to it.
 * cleanup resets the members in the reverse of their building order, so the view goes before the
 * state it reads and the state before its world.
 */
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Rail/RuleStepper.h"
#include "Views/Settings/SettingsView.h"

#include <QAbstractButton>
#include <memory>

using namespace tallyfold;

class SettingsViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TestWorld> world;
    std::unique_ptr<AppState> state;
    std::unique_ptr<SettingsView> settings;

    // Steppers 0 to 3 are date window, batch size, timeout and fuzzy window, in that order.
    QStringList stepperTexts() const {
        QStringList texts;
        for (int i = 0; i < 4; ++i) {
            texts << settings->stepper(i)->text();
        }
        return texts;
    }

  private slots:
    void init() {
        world = std::make_unique<testing::TestWorld>();
        state = world->makeState();
        settings = std::make_unique<SettingsView>(*state);
    }
    void cleanup() {
        settings.reset();
        state.reset();
        world.reset();
    }

    void theDefaultsShowTheDollarAndTheExampleTexts() {
        QVERIFY(settings->currencySegment(0)->isChecked());
        QCOMPARE(settings->currencySegment(0)->text(), QStringLiteral("USD ($)"));
        QCOMPARE(stepperTexts(), (QStringList{QStringLiteral("Default Date Window: \u00b13 days"),
                                              QStringLiteral("Max 1:N Batch Size: 6 rows (cap 10)"),
                                              QStringLiteral("Subset-Sum Per-Target Timeout: 200 ms"),
                                              QStringLiteral("Fuzzy Review Window: \u00b15 days")}));
    }

    void theCurrencyIsBoundBothWays_data() {
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("EUR") << 1 << QStringLiteral("\u20ac");
        QTest::newRow("GBP") << 2 << QStringLiteral("\u00a3");
        QTest::newRow("JPY") << 3 << QStringLiteral("\u00a5");
        QTest::newRow("USD") << 0 << QStringLiteral("$");
    }
    // Each row starts from yen, so a click always moves away from a checked segment; USD comes
    // last and returns to the dollar. Exactly one segment may be checked afterwards.
    void theCurrencyIsBoundBothWays() {
        QFETCH(int, segment);
        QFETCH(QString, symbol);
        state->setCurrencySymbol("\u00a5");
        QVERIFY(settings->currencySegment(3)->isChecked());
        settings->currencySegment(segment)->click();
        QCOMPARE(QString::fromStdString(state->currencySymbol()), symbol);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(settings->currencySegment(i)->isChecked(), i == segment);
        }
    }

    void steppingWritesTheRulesAndStaysInItsRange() {
        RuleStepper* timeout = settings->stepper(2);
        // Already at the top value of 200, so the rules keep 200.
        timeout->stepUp(); // 200 is the top
        QCOMPARE(state->rules().batchTimeoutMs, 200);
        MatchingRules rules = state->rules();
        rules.batchTimeoutMs = 20;
        state->setRules(rules);
        // A rule set from the state updates the stepper's text straight away.
        QCOMPARE(timeout->text(), QStringLiteral("Subset-Sum Per-Target Timeout: 20 ms"));
        timeout->stepDown();
        QCOMPARE(state->rules().batchTimeoutMs, 20);
        timeout->stepUp();
        QCOMPARE(state->rules().batchTimeoutMs, 40);
        settings->stepper(0)->stepDown();
        settings->stepper(1)->stepUp();
        settings->stepper(3)->stepUp();
        // Each of the other steppers moves by one: 3→2 days, 6→7 rows and 5→6 days.
        QCOMPARE(state->rules().dateToleranceDays, 2);
        QCOMPARE(state->rules().maxBatchSize, 7);
        QCOMPARE(state->rules().fuzzyDateWindowDays, 6);
        QCOMPARE(state->rules().batchTimeoutMs, 40); // the other fields are left alone
    }

    // Template values outside each range are shown as they are. A step then clamps: stepping down
    // from 30 days lands on the date window's maximum, which is 5.
    void aTemplateValueOutsideTheRangeIsShownUnchanged() {
        TallyfoldTemplate templ;
        templ.name = "wide";
        templ.rules.dateToleranceDays = 30;
        templ.rules.maxBatchSize = 1;
        templ.rules.batchTimeoutMs = 5000;
        templ.rules.fuzzyDateWindowDays = 0;
        state->applyTemplate(templ);
        QCOMPARE(stepperTexts(), (QStringList{QStringLiteral("Default Date Window: \u00b130 days"),
                                              QStringLiteral("Max 1:N Batch Size: 1 rows (cap 10)"),
                                              QStringLiteral("Subset-Sum Per-Target Timeout: 5000 ms"),
                                              QStringLiteral("Fuzzy Review Window: \u00b10 days")}));
        QCOMPARE(state->rules(), templ.rules); // showing it wrote nothing back
        settings->stepper(0)->stepDown();
        QCOMPARE(state->rules().dateToleranceDays, 5);
    }
};

TALLYFOLD_VIEW_TEST_MAIN(SettingsViewTests)
#include "SettingsViewTests.moc"
