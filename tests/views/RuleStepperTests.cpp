/*
 * Checks RuleStepper's clamped stepping, both through the static steppedValue and through a widget
 * that shows a timeout. The widget cases cover setValue outside the range, the arrow keys, stepUp
 * and stepDown, and the stepped signal.
 */
#include "ViewTestSupport.h"
#include "Views/Rail/RuleStepper.h"

#include <QApplication>
#include <QSignalSpy>
#include <limits>

using namespace tallyfold;

namespace {

// Limits 20 and 200 with a step of 20, the same bounds the settings timeout stepper uses.
constexpr RuleStepper::Range kTimeout{20, 200, 20};

RuleStepper::TextOf timeoutText() {
    return [](int64_t value) {
        return QStringLiteral("Timeout: %1 ms").arg(value);
    };
}

} // namespace

class RuleStepperTests : public QObject {
    Q_OBJECT

  private slots:
    // A step clamps to the nearest limit, so 190 goes up to 200 and does not land on a multiple of
    // 20. A step never moves further out of range: from 5, up gives 20 and down stays 5.
    void aStepStaysInsideTheRange_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("up inside") << qint64(20) << +1 << qint64(40);
        QTest::newRow("down inside") << qint64(40) << -1 << qint64(20);
        QTest::newRow("up at the maximum") << qint64(200) << +1 << qint64(200);
        QTest::newRow("down at the minimum") << qint64(20) << -1 << qint64(20);
        QTest::newRow("up short of the maximum") << qint64(190) << +1 << qint64(200);
        QTest::newRow("down short of the minimum") << qint64(30) << -1 << qint64(20);
        QTest::newRow("up from below the range") << qint64(5) << +1 << qint64(20);
        QTest::newRow("down from below the range") << qint64(5) << -1 << qint64(5);
        QTest::newRow("down from above the range") << qint64(900) << -1 << qint64(200);
        QTest::newRow("up from above the range") << qint64(900) << +1 << qint64(900);
        // The extremes check that stepping from the integer limits clamps without overflowing.
        QTest::newRow("up from the lowest integer") << std::numeric_limits<qint64>::min() << +1 << qint64(20);
        QTest::newRow("down from the highest integer")
            << std::numeric_limits<qint64>::max() << -1 << qint64(200);
    }
    void aStepStaysInsideTheRange() {
        QFETCH(qint64, value);
        QFETCH(int, direction);
        QFETCH(qint64, expected);
        QCOMPARE(RuleStepper::steppedValue(value, direction, kTimeout), expected);
    }

    // Showing 7 is allowed even though it is below 20; only a step would pull the value into
    // range.
    void aValueOutsideTheRangeIsShownUnchangedAndEmitsNothing() {
        RuleStepper stepper(timeoutText(), kTimeout);
        QSignalSpy stepped(&stepper, &RuleStepper::stepped);
        stepper.setValue(7);
        QCOMPARE(stepper.value(), 7);
        QCOMPARE(stepper.text(), QStringLiteral("Timeout: 7 ms"));
        QCOMPARE(stepper.accessibleName(), stepper.text());
        QCOMPARE(stepped.count(), 0);
    }

    void keysAndButtonsStepAndReportTheNewValue() {
        RuleStepper stepper(timeoutText(), kTimeout);
        stepper.setValue(180);
        // The spy starts after setValue, so only the steps taken by key and button are counted.
        QSignalSpy stepped(&stepper, &RuleStepper::stepped);
        QTest::keyClick(&stepper, Qt::Key_Up);
        QCOMPARE(stepper.text(), QStringLiteral("Timeout: 200 ms"));
        QTest::keyClick(&stepper, Qt::Key_Up); // at the maximum: nothing happens
        stepper.stepDown();
        // The key step 180→200 emits, the second Up at the maximum emits nothing, and stepDown
        // 200→180 emits, which makes two.
        QCOMPARE(stepped.count(), 2);
        QCOMPARE(stepped.at(0).at(0).value<int64_t>(), 200);
        QCOMPARE(stepped.at(1).at(0).value<int64_t>(), 180);
    }
};

TALLYFOLD_VIEW_TEST_MAIN(RuleStepperTests)
#include "RuleStepperTests.moc"
