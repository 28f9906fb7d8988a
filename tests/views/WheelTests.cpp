/*
 * Checks that the mouse wheel never changes a setting. Over the rail's pickers and rule steppers
 * the wheel scrolls the rail instead; over the settings window's controls it leaves every value
 * alone. Values takes a snapshot of the state's presets, mappings, rules and currency symbol and
 * compares snapshots member by member. valueControls collects the widgets to aim at. Each test
 * turns the wheel over every control with testing::turnWheel and compares against a snapshot taken
 * first. init gives each test a fresh OpenWorkbench, which cleanup releases.
 */
#include "OpenWorkbench.h"
#include "RailTestSupport.h"
#include "ViewTestSupport.h"
#include "Views/Rail/ColumnMappingSection.h"
#include "Views/Rail/ConfigRailView.h"
#include "Views/Rail/RuleStepper.h"
#include "Views/Rail/SourceCardView.h"
#include "Views/Settings/SettingsView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <memory>

using namespace tallyfold;

namespace {

// Everything a wheel must leave alone.
struct Values {
    // Copies each value at construction, so later changes to the state do not reach the snapshot.
    // Any state a wheel could change must be added as a member here, or the defaulted comparison
    // will not see it.
    explicit Values(const AppState& state)
        : presetA(state.presetA()), presetB(state.presetB()), mappingA(state.mappingA()),
          mappingB(state.mappingB()), rules(state.rules()), currencySymbol(state.currencySymbol()) {}
    SourcePreset presetA;
    SourcePreset presetB;
    ColumnMapping mappingA;
    ColumnMapping mappingB;
    MatchingRules rules;
    std::string currencySymbol;
    friend bool operator==(const Values&, const Values&) = default;
};

// The pickers and steppers inside `area`, in screen order.
QList<QWidget*> valueControls(const QWidget& area) {
    QList<QWidget*> controls;
    for (QWidget* widget : area.findChildren<QWidget*>()) {
        // Three kinds of widget qualify: combo boxes, rule steppers themselves, and buttons whose
        // direct parent is a rule stepper (the stepper's arrows). Any other button in the area is
        // left out.
        if (qobject_cast<QComboBox*>(widget) != nullptr || qobject_cast<RuleStepper*>(widget) != nullptr ||
            (qobject_cast<QAbstractButton*>(widget) != nullptr && widget->parentWidget() != nullptr &&
             qobject_cast<RuleStepper*>(widget->parentWidget()) != nullptr)) {
            controls.append(widget);
        }
    }
    return controls;
}

} // namespace

// Values change by click and key only: a wheel over a picker or a stepper
// scrolls what lies around it, or does nothing.
class WheelTests : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::OpenWorkbench> open;

  private slots:
    void init() {
        open = std::make_unique<testing::OpenWorkbench>();
        // Fixing the window size fixes the rail's height, so the expanded sections below must
        // overflow it. The test relies on this when it checks that the scroll bar's maximum is
        // above zero.
        open->window.resize(1120, 700);
        QVERIFY(QTest::qWaitForWindowExposed(&open->window));
    }
    void cleanup() { open.reset(); }

    void aWheelOverTheRailScrollsItAndChangesNothing() {
        AppState& state = *open->state;
        state.setTableA(testing::tableWith({"Date", "Amount", "Fee", "Description", "Reference"}));
        state.setTableB(testing::tableWith({"Date", "Amount", "Description"}));
        auto* rail = open->window.findChild<ConfigRailView*>();
        for (SourceCardView* card : {rail->sourceCardA(), rail->sourceCardB()}) {
            // Expanding both mapping sections shows their pickers and makes the rail tall enough
            // to scroll.
            card->findChild<ColumnMappingSection*>()->setExpanded(true);
        }
        // Lets the layout settle before the controls are counted and the scroll range is read.
        QApplication::processEvents();
        const QList<QWidget*> controls = valueControls(*rail);
        // Two presets, five columns a side, three rule steppers with their arrows.
        QCOMPARE(controls.size(), 2 + 10 + 3 * 3);
        QScrollBar& scroll = *rail->verticalScrollBar();
        QVERIFY(scroll.maximum() > 0);
        const Values before(state);
        for (QWidget* control : controls) {
            // Scrolls the rail until the control is in view, so turnWheel's default point (the
            // control's centre) lies over the control itself.
            rail->ensureWidgetVisible(control);
            const int at = scroll.value();
            // Toward the user scrolls down, unless the rail is at its end already.
            const int notches = at < scroll.maximum() ? -1 : 1;
            testing::turnWheel(*control, notches);
            // The control's accessible name is used as the failure message, so a failure names the
            // control that changed something.
            QVERIFY2(Values(state) == before, qPrintable(control->accessibleName()));
            QVERIFY2(notches < 0 ? scroll.value() > at : scroll.value() < at,
                     qPrintable(control->accessibleName()));
        }
    }

    void aWheelOverTheSettingsChangesNothing() {
        // The settings window is a separate top-level window working on the same state, and it is
        // destroyed when this test ends.
        SettingsView settings(*open->state);
        settings.show();
        QVERIFY(QTest::qWaitForWindowExposed(&settings));
        QList<QWidget*> controls = valueControls(settings);
        // valueControls does not collect the currency segments, so they are added by index, 0 to
        // 3.
        for (int segment = 0; segment < 4; ++segment) {
            controls.append(settings.currencySegment(segment));
        }
        // The 4 * 3 is what valueControls finds in the settings window; the 4 is the added
        // segments.
        QCOMPARE(controls.size(), 4 * 3 + 4);
        const Values before(*open->state);
        for (QWidget* control : controls) {
            // Turns one notch each way and then three notches at once, and checks only after all
            // three turns.
            for (const int notches : {1, -1, 3}) {
                testing::turnWheel(*control, notches);
            }
            QVERIFY2(Values(*open->state) == before, qPrintable(control->accessibleName()));
        }
    }
};

// Expands to a main function that creates the application, applies the application look and runs
// every slot of the class.
TALLYFOLD_VIEW_TEST_MAIN(WheelTests)
#include "WheelTests.moc"
