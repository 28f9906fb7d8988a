/*
 * Exercises the main window through its widgets and commands. It covers where the banner, working
 * overlay and toast sit; which menu and toolbar commands are enabled in each state situation; what
 * the menus and toolbar contain; the tab order; the inspector and sidebar toggles; how the columns
 * and tabs fit; and that every command and shortcut reaches its effect. Widgets are found by
 * object name through part(), which aborts the whole run when a name is missing. arrange() puts
 * the AppState into one Situation. checkEffect() judges a command by what it leaves in the state
 * or in the panel requests the world records, then waits for background work to stop. init gives
 * each test a fresh OpenWorkbench.
 */
#include "Engines/CSV/DemoDatasetProvider.h"
#include "OpenWorkbench.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Results/FilterChip.h"
#include "Views/Results/FilterTabStrip.h"
#include "Views/Results/ResultsTableView.h"
#include "Views/Window/ErrorBanner.h"
#include "Views/Window/MenuCommands.h"
#include "Views/Window/ToastView.h"
#include "Views/Window/WorkbenchToolbar.h"
#include "Views/Window/WorkbenchView.h"
#include "Views/Window/WorkingOverlay.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <memory>

using namespace tallyfold;
using testing::loadSources;
using testing::pairGroup;
using testing::record;

namespace {

// One matched pair of two 100-cent records, the second from source B, with one row counted on each
// side. That is enough for exports, manual match and approval to have something to act on.
ReconciliationResult oneGroupResult() {
    ReconciliationResult result;
    result.matches.push_back(pairGroup(record(100, "one"), record(100, "", {}, 2, SourceSide::sourceB)));
    result.sourceARowCount = 1;
    result.sourceBRowCount = 1;
    return result;
}

// Enough groups and unmatched rows of long amounts that every table scrolls
// down and its columns are as wide as they get.
ReconciliationResult longResult() {
    ReconciliationResult result;
    // Each of the 60 rounds adds one match and one unmatched row on each side. So each side holds
    // 60 matched plus 60 unmatched records, which is where the row counts of 120 come from.
    for (int64_t row = 0; row < 60; ++row) {
        // The amounts start at 123456789012 cents, past what a 32-bit integer holds, so the amount
        // columns need their widest text.
        const int64_t cents = 123456789012 + row;
        result.matches.push_back(
            pairGroup(record(cents, "Quarterly settlement of a long description", 20500, row + 2),
                      record(cents + 250, "", 20501, row + 2, SourceSide::sourceB)));
        result.unmatchedA.push_back(
            record(-cents, "Refund", 20502, row + 100, SourceSide::sourceA, 1234, "REF-1"));
        result.unmatchedB.push_back(record(cents, "Wire in", 20503, row + 100, SourceSide::sourceB));
    }
    result.sourceARowCount = 120;
    result.sourceBRowCount = 120;
    return result;
}

// The state situations whose enabling rules the commands follow.
enum class Situation { fresh, oneSource, bothSources, bothSourcesWorking, result, resultWorking, undoable };
// Builds the state for one Situation. The working variants set the flag and then fall through to
// their non-working case.
void arrange(AppState& state, Situation situation) {
    switch (situation) {
    case Situation::fresh:
        break;
    case Situation::oneSource:
        state.setTableA(testing::namedTable("a.csv"));
        break;
    case Situation::bothSourcesWorking:
        state.setIsWorking(true);
        [[fallthrough]];
    case Situation::bothSources:
        loadSources(state);
        break;
    case Situation::resultWorking:
        state.setIsWorking(true);
        [[fallthrough]];
    case Situation::result:
        // A result is set without loading any sources.
        state.setResult(oneGroupResult());
        break;
    case Situation::undoable:
        state.setResult(oneGroupResult());
        // Approving the result's only match leaves exactly one action that can be undone.
        state.approveMatch(state.result()->matches[0].id);
        break;
    }
}

} // namespace

// Registering the enum as a metatype is required for it to serve as a QTest data column and be
// read with QFETCH.
Q_DECLARE_METATYPE(Situation)

class WorkbenchViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::OpenWorkbench> open;

    QWidget* part(const char* name) const {
        auto* widget = open->window.findChild<QWidget*>(QLatin1String(name));
        if (!widget) {
            // qFatal ends the whole test process, not just the current test, and reports the
            // missing name.
            qFatal("no part %s", name);
        }
        return widget;
    }
    // Top of a part inside the detail area's content column.
    int topOf(const char* name) const { return part(name)->mapTo(part("contentColumn"), QPoint()).y(); }

  private slots:
    void init() {
        open = std::make_unique<testing::OpenWorkbench>();
        QVERIFY(QTest::qWaitForWindowExposed(&open->window));
    }
    void cleanup() { open.reset(); }

    void theBannerStandsAboveTheEmptyStateAndAboveTheKPIStrip() {
        QVERIFY(part("emptyState")->isVisible());
        QVERIFY(!part("resultsArea")->isVisible());
        QVERIFY(!part("errorBanner")->isVisible());

        open->state->setBannerError("Could not read the file");
        QVERIFY(part("errorBanner")->isVisible());
        QCOMPARE(qobject_cast<ErrorBanner*>(part("errorBanner"))->text(),
                 QStringLiteral("Could not read the file"));
        // Both tops are measured in the content column's coordinates, so a smaller value means
        // higher up.
        QVERIFY(topOf("errorBanner") < topOf("emptyState"));

        open->state->setResult(oneGroupResult());
        QVERIFY(!part("emptyState")->isVisible());
        QVERIFY(part("resultsArea")->isVisible());
        QVERIFY(part("kpiStrip")->isVisible());
        QVERIFY(topOf("errorBanner") < topOf("kpiStrip"));

        // The dismiss button is taken to be the first tool button inside the banner.
        auto* dismiss = part("errorBanner")->findChild<QToolButton*>();
        QCOMPARE(dismiss->accessibleName(), QStringLiteral("Dismiss error"));
        dismiss->click();
        QCOMPARE(open->state->bannerError(), std::nullopt);
        QVERIFY(!part("errorBanner")->isVisible());
    }

    void aLongBannerIsCutToTwoLines() {
        // 4000 characters plus " end" cannot fit, so the label must elide, and the elided text
        // ends in U+2026, the ellipsis.
        open->state->setBannerError(std::string(4000, 'x') + " end");
        const auto* text = qobject_cast<QLabel*>(part("bannerText"));
        QVERIFY(text->text().endsWith(QChar(0x2026)));
        // The banner must stay shorter than three lines of text plus fixed padding, which means
        // two lines at most.
        QVERIFY(part("errorBanner")->height() < 3 * text->fontMetrics().height() + 16 + 4);
    }

    void theOverlayFollowsTheWorkingFlagAndItsCancelCancels() {
        auto* overlay = qobject_cast<WorkingOverlay*>(part("workingOverlay"));
        QVERIFY(overlay->isHidden());
        open->state->setProgressValue(0.4);
        open->state->setProgressMessage("Parsing a.csv\u2026");
        open->state->setIsWorking(true);
        QVERIFY(overlay->isShowing());
        QVERIFY(overlay->isVisible());
        // The overlay covers the whole detail area exactly.
        QCOMPARE(overlay->geometry(), part("detailArea")->rect());
        QVERIFY(overlay->findChild<QLabel*>() != nullptr);

        QPushButton* cancel = nullptr;
        // If several buttons are labelled Cancel, the last one found is used.
        for (QPushButton* button : overlay->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Cancel")) {
                cancel = button;
            }
        }
        QVERIFY(cancel);
        QCOMPARE(cancel->toolTip(), QStringLiteral("Cancel current background operation"));
        cancel->click();
        // The click clears the working flag synchronously, before the checks that follow.
        QVERIFY(!open->state->isWorking());
        QVERIFY(!overlay->isShowing());
        QTRY_VERIFY(overlay->isHidden());
    }

    void theToastLiesAboveTheOverlayAndLeavesWithItsMessage() {
        auto* toast = qobject_cast<ToastView*>(part("toast"));
        QWidget* detail = part("detailArea");
        // Among siblings, a later position in the parent's children list paints on top, so the
        // toast lies above the overlay.
        QVERIFY(detail->children().indexOf(toast) > detail->children().indexOf(part("workingOverlay")));
        open->state->setIsWorking(true);
        open->state->showToast("Loaded 3 rows");
        QVERIFY(toast->isShowing());
        QCOMPARE(toast->text(), QStringLiteral("Loaded 3 rows"));
        // The capsule animates into view, so its visibility and its position inside the detail
        // area are polled.
        QTRY_VERIFY(part("toastCapsule")->isVisible());
        QTRY_VERIFY(part("toastCapsule")->geometry().bottom() < detail->height());
        QVERIFY(!toast->findChild<QAbstractButton*>()); // no close button

        // Moves the world's clock on 4 seconds. That clears the toast message synchronously, and
        // only the capsule's hiding is left to poll for.
        open->world.clock.advance(std::chrono::seconds(4));
        QCOMPARE(open->state->toastMessage(), std::nullopt);
        QVERIFY(!toast->isShowing());
        QTRY_VERIFY(part("toastCapsule")->isHidden());
    }

    void commandsFollowTheirEnablingRules_data() {
        QTest::addColumn<Situation>("situation");
        // Each flag covers several commands that must agree, as the column comments name them.
        QTest::addColumn<bool>("exports");     // menu exports, manual match, toolbar Export
        QTest::addColumn<bool>("run");         // menu run, toolbar Reconcile
        QTest::addColumn<bool>("undo");        // menu and toolbar Undo
        QTest::addColumn<bool>("toolbarDemo"); // the menu's demo is always enabled
        // In a fresh state only the toolbar demo, among the checked commands, is enabled.
        QTest::newRow("fresh") << Situation::fresh << false << false << false << true;
        QTest::newRow("one source") << Situation::oneSource << false << false << false << true;
        QTest::newRow("both sources") << Situation::bothSources << false << true << false << true;
        // While work runs, even with both sources loaded, neither Reconcile nor the toolbar demo
        // may be used.
        QTest::newRow("both sources, working")
            << Situation::bothSourcesWorking << false << false << false << false;
        QTest::newRow("result") << Situation::result << true << false << false << true;
        QTest::newRow("result, working") << Situation::resultWorking << true << false << false << false;
        // The undo stack needs a result with one approval, which arrange(Situation::undoable)
        // provides.
        QTest::newRow("undo stack") << Situation::undoable << true << false << true << true;
    }
    void commandsFollowTheirEnablingRules() {
        QFETCH(Situation, situation);
        QFETCH(bool, exports);
        QFETCH(bool, run);
        QFETCH(bool, undo);
        QFETCH(bool, toolbarDemo);
        arrange(*open->state, situation);
        const MenuCommands& menu = open->window.commands();
        const WorkbenchToolbar& bar = open->window.toolbar();
        QCOMPARE(menu.exportWorkbook->isEnabled(), exports);
        QCOMPARE(menu.exportCSV->isEnabled(), exports);
        QCOMPARE(menu.manualMatch->isEnabled(), exports);
        QCOMPARE(bar.exportMenu->isEnabled(), exports);
        QCOMPARE(menu.runReconciliation->isEnabled(), run);
        QCOMPARE(bar.reconcile->isEnabled(), run);
        QCOMPARE(menu.undo->isEnabled(), undo);
        QCOMPARE(bar.undo->isEnabled(), undo);
        QCOMPARE(bar.demo->isEnabled(), toolbarDemo);
        // These commands do not depend on the situation and must be enabled in every row.
        for (QAction* always :
             {menu.openSourceA, menu.openSourceB, menu.loadDemo, menu.findInResults, menu.sendFeedback,
              menu.preferences, menu.quit, bar.inspector, bar.feedback}) {
            QVERIFY2(always->isEnabled(), qPrintable(always->text()));
        }
    }

    void theMenusHoldTheCommandsInOrderWithoutNewWindowOrRedo() {
        QStringList shown;
        for (QAction* menu : open->window.menuBar()->actions()) {
            QStringList items;
            // Every menu-bar action holds a submenu. Each item is written as "text|shortcut", or
            // "-" for a separator, so the single comparison below checks both order and keys.
            for (QAction* item : menu->menu()->actions()) {
                items << (item->isSeparator()
                              ? QStringLiteral("-")
                              : item->text() + QLatin1Char('|') + item->shortcut().toString());
            }
            shown << menu->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
        }
        QCOMPARE(shown,
                 (QStringList{
                     QStringLiteral(
                         "&File: Open Source A CSV\u2026|Ctrl+O, Open Source B CSV\u2026|Ctrl+Shift+O, "
                         "-, Load Demo (Stripe Payouts vs Mercury Bank)|, -, "
                         "Export Audit Workbook (.xlsx)\u2026|Ctrl+E, Export CSV Report\u2026|Ctrl+Shift+E, "
                         "-, Quit|Ctrl+Q"),
                     QStringLiteral("&Edit: Undo Reconciliation Action|Ctrl+Z, -, Preferences\u2026|Ctrl+,"),
                     QStringLiteral("&Reconcile: Run Reconciliation|Ctrl+R, Find in Results|Ctrl+F, -, "
                                    "Manual Match Selected\u2026|"),
                     QStringLiteral("&Help: -, Send Feedback / Report Bug\u2026|"),
                 }));
        // With PreferencesRole, Qt can move the item to the platform's application menu on macOS.
        QCOMPARE(open->window.commands().preferences->menuRole(), QAction::PreferencesRole);
    }

    // The sidebar's own toggle leads, as on desktops where the sidebar collapses.
    void theToolbarShowsTheSidebarToggleAndSixItemsWithHelpNamingTheMenuKeys() {
        const WorkbenchToolbar& bar = open->window.toolbar();
        QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        QStringList items;
        for (QAction* action : bar.actions()) {
            items << action->text() + QLatin1Char('|') + action->toolTip();
            // Keys belong to the menu actions; the toolbar names them only in its tooltips.
            QVERIFY(action->shortcut().isEmpty());
        }
        QCOMPARE(
            items,
            (QStringList{
                QStringLiteral("Hide Sidebar|Hide the sources, rules and templates sidebar"),
                QStringLiteral("Demo|Load 1-Click Demo (Stripe Payouts vs Mercury Bank)"),
                QStringLiteral("Reconcile|Run deterministic reconciliation (Ctrl+R)"),
                QStringLiteral("Undo|Undo last Approve, Reject, Unlink, or Manual Match (Ctrl+Z)"),
                QStringLiteral("Export|Export Audit .xlsx workbook (Ctrl+E) or CSV report (Ctrl+Shift+E)"),
                QStringLiteral("Hide Inspector|Hide exact-cents detail inspector"),
                QStringLiteral("Feedback|Send Feedback or Report a Bug"),
            }));
        QStringList exports;
        for (QAction* action : bar.exportMenu->menu()->actions()) {
            exports << action->text();
        }
        QCOMPARE(exports, (QStringList{QStringLiteral("Audit Workbook (.xlsx)\u2026"),
                                       QStringLiteral("Clean CSV Report (.csv)\u2026")}));
        for (QAction* action : bar.actions()) {
            // widgetForAction is not const, so the const reference is cast away for this lookup.
            QWidget* button = const_cast<WorkbenchToolbar&>(bar).widgetForAction(action);
            QCOMPARE(button->accessibleName(), action->text());
            // Each toolbar button must accept Tab focus, or the tab-order test below could not
            // reach it.
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
        }
    }

    void theInspectorToggleHidesAndRestoresTheInspector() {
        open->state->setResult(oneGroupResult());
        QWidget* inspector = part("detailInspectorPlace");
        QWidget* results = part("resultsTablePlace");
        QVERIFY(inspector->isVisible());
        QAction* toggle = open->window.toolbar().inspector;
        toggle->trigger();
        // Triggering the toggle switches the window's flag synchronously.
        QVERIFY(!open->window.showInspector());
        QVERIFY(!inspector->isVisible());
        QCOMPARE(toggle->text(), QStringLiteral("Show Inspector"));
        QCOMPARE(toggle->toolTip(), QStringLiteral("Show exact-cents detail inspector"));
        // The splitter resizes after events have run, so the width is polled until the results
        // fill the whole split.
        QTRY_COMPARE(results->width(), part("resultsSplit")->width());
        toggle->trigger();
        QVERIFY(inspector->isVisible());
        QCOMPARE(toggle->text(), QStringLiteral("Hide Inspector"));
        QTRY_VERIFY(results->width() < part("resultsSplit")->width());
        // Once shown again, the inspector must come back within its 280 to 380 pixel range.
        QVERIFY(inspector->width() >= 280 && inspector->width() <= 380);
    }

    void tabGoesFromTheToolbarThroughTheRailToTheEmptyStateButtons() {
        open->window.activateWindow();
        // Key clicks only move focus inside the active window.
        QVERIFY(QTest::qWaitForWindowActive(&open->window));
        WorkbenchToolbar& bar = open->window.toolbar();
        bar.widgetForAction(bar.demo)->setFocus();
        const QString lastStop = QStringLiteral("Open Source A\u2026");
        QStringList visited;
        // The 40-press limit ends the loop if the last stop is never reached.
        while (visited.size() < 40 && !visited.endsWith(lastStop)) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->accessibleName();
        }
        // Disabled items are skipped; the rail lies between the toolbar and the detail area.
        QCOMPARE(visited.mid(0, 3), (QStringList{QStringLiteral("Hide Inspector"), QStringLiteral("Feedback"),
                                                 QStringLiteral("Open Source A CSV file (Ctrl+O)")}));
        // The three last stops are the rail's template button and the empty state's two buttons.
        QCOMPARE(visited.mid(visited.size() - 3),
                 (QStringList{QStringLiteral(
                                  "Save current presets, mappings, and rules as a .tallyfold.json template"),
                              QStringLiteral("Load Demo (Stripe Payouts vs Mercury Bank)"), lastStop}));
    }

    // At the default size, with the inspector shown, both tables show all
    // their columns: nothing scrolls sideways.
    void theDefaultWindowShowsEveryColumnOfBothTables() {
        open->state->setResult(longResult());
        auto* results = open->window.findChild<ResultsTableView*>();
        for (const ResultFilterTab tab : {ResultFilterTab::allMatches, ResultFilterTab::unmatchedA}) {
            open->state->setSelectedFilter(tab);
            // Lets the stacked tables switch and lay out before their scroll bars are read.
            QApplication::processEvents();
            QTableView* table = tab == ResultFilterTab::allMatches
                                    ? results->matchTable()
                                    : results->unmatchedTable(SourceSide::sourceA);
            QVERIFY(table->isVisible());
            QVERIFY(table->verticalScrollBar()->isVisible());
            // A horizontal maximum of 0 means nothing can be scrolled sideways.
            QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
            QVERIFY(table->horizontalHeader()->length() <= table->viewport()->width());
        }
        // The rail and the inspector must keep their minimum widths while the tables still fit.
        QVERIFY(part("configRailPlace")->width() >= 270);
        QVERIFY(part("detailInspectorPlace")->width() >= 280);
    }

    // Wide enough, every tab shows whole with six-digit counts; at the
    // smallest size each tab can still be reached and then shows whole.
    void everyTabIsWholeWideAndReachableNarrow_data() {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<bool>("allWhole");
        QTest::newRow("1600 x 1000") << QSize(1600, 1000) << true;
        // At the smallest window size not all tabs fit, but each must still be reachable.
        QTest::newRow("1120 x 700") << QSize(1120, 700) << false;
    }
    void everyTabIsWholeWideAndReachableNarrow() {
        QFETCH(QSize, windowSize);
        QFETCH(bool, allWhole);
        open->window.resize(windowSize);
        open->state->setResult(longResult());
        auto* results = open->window.findChild<ResultsTableView*>();
        for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
            // Every chip gets a distinct six-digit count, from 134272 upward, offset by the tab's
            // index.
            results->chip(tab)->setCount(134272 + static_cast<std::size_t>(tab));
        }
        // The results area should take the window width minus the rail, the inspector and both
        // splitter handles. The test polls until the layout has reached that width.
        QTRY_COMPARE(results->width(), windowSize.width() - part("configRailPlace")->width() -
                                           part("detailInspectorPlace")->width() - handles());
        FilterTabStrip& strip = *results->tabStrip();
        const auto& tabs = EnumCases<ResultFilterTab>::all;
        const auto wholeTabs = [&] {
            return std::count_if(tabs.begin(), tabs.end(),
                                 [&](ResultFilterTab tab) { return strip.showsWhole(*results->chip(tab)); });
        };
        if (allWhole) {
            // When the window is wide, all tabs must be whole at the same time.
            QTRY_COMPARE(wholeTabs(), std::ssize(tabs));
        } else {
            QTRY_VERIFY(wholeTabs() >= 1);
            // When the window is narrow, at least one tab is whole but not every tab.
            QVERIFY(wholeTabs() < std::ssize(tabs));
        }
        for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
            open->state->setSelectedFilter(tab);
            // Selecting a tab must scroll the strip until that tab shows whole.
            QTRY_VERIFY(strip.showsWhole(*results->chip(tab)));
        }
        open->state->setSelectedFilter(ResultFilterTab::allMatches);
        QTRY_VERIFY(strip.showsWhole(*results->chip(ResultFilterTab::allMatches)));
        // Starting from the first tab, six notches toward the user must bring unmatchedB fully
        // into view.
        for (int notch = 0; notch < 6; ++notch) {
            testing::turnWheel(strip, -1);
        }
        QVERIFY(strip.showsWhole(*results->chip(ResultFilterTab::unmatchedB)));
    }

    void theSidebarKeepsItsWidthRangeAndCanBeCollapsed() {
        QWidget* rail = part("configRailPlace");
        QVERIFY(rail->width() >= 270 && rail->width() <= 350);
        auto* split = qobject_cast<QSplitter*>(part("sidebarSplit"));
        // Only the rail, at index 0, may collapse; the detail side may not.
        QVERIFY(split->isCollapsible(0));
        QVERIFY(!split->isCollapsible(1));
    }

    // The toolbar toggle collapses the sidebar and brings it back, also after
    // the divider was dragged to the window's edge.
    void theSidebarToggleCollapsesAndRestoresTheRail() {
        QWidget* rail = part("configRailPlace");
        auto* split = qobject_cast<QSplitter*>(part("sidebarSplit"));
        QAction* toggle = open->window.toolbar().sidebar;
        const int width = rail->width();
        toggle->trigger();
        QVERIFY(!open->window.showsSidebar());
        // When collapsed, the splitter gives the rail zero width.
        QCOMPARE(split->sizes().constFirst(), 0);
        QCOMPARE(toggle->text(), QStringLiteral("Show Sidebar"));
        QCOMPARE(toggle->toolTip(), QStringLiteral("Show the sources, rules and templates sidebar"));
        toggle->trigger();
        QVERIFY(open->window.showsSidebar());
        // Showing the sidebar again restores the rail's width exactly as it was.
        QCOMPARE(rail->width(), width);
        QCOMPARE(toggle->text(), QStringLiteral("Hide Sidebar"));

        QSplitterHandle* handle = split->handle(1);
        // Drags the handle to x = 2 in the window's coordinates, near its left edge, which
        // collapses the rail by hand.
        QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
        QTest::mouseMove(
            handle, handle->mapFrom(&open->window, QPoint(2, handle->mapTo(&open->window, QPoint()).y())));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(&open->window, QPoint(2, 0)));
        QVERIFY(!open->window.showsSidebar());
        QCOMPARE(toggle->text(), QStringLiteral("Show Sidebar"));
        toggle->trigger();
        QVERIFY(open->window.showsSidebar());
        // A rail collapsed by dragging comes back within its 270 to 350 range.
        QVERIFY(rail->width() >= 270 && rail->width() <= 350);
    }

    void eachCommandCallsItsAction_data() {
        QTest::addColumn<QString>("command");
        // Names with a "toolbar " prefix are the toolbar's actions; the rest are menu commands.
        for (const char* command : {"openSourceA", "openSourceB", "loadDemo", "exportWorkbook", "exportCSV",
                                    "undo", "runReconciliation", "findInResults", "manualMatch",
                                    "sendFeedback", "toolbar demo", "toolbar reconcile", "toolbar undo",
                                    "toolbar exportWorkbook", "toolbar exportCSV", "toolbar feedback"}) {
            QTest::newRow(command) << QString::fromLatin1(command);
        }
    }
    void eachCommandCallsItsAction() {
        QFETCH(QString, command);
        const MenuCommands& m = open->window.commands();
        const WorkbenchToolbar& t = open->window.toolbar();
        const std::map<QString, QAction*> actions{
            {"openSourceA", m.openSourceA},
            {"openSourceB", m.openSourceB},
            {"loadDemo", m.loadDemo},
            {"exportWorkbook", m.exportWorkbook},
            {"exportCSV", m.exportCSV},
            {"undo", m.undo},
            {"runReconciliation", m.runReconciliation},
            {"findInResults", m.findInResults},
            {"manualMatch", m.manualMatch},
            {"sendFeedback", m.sendFeedback},
            {"toolbar demo", t.demo},
            {"toolbar reconcile", t.reconcile},
            {"toolbar undo", t.undo},
            {"toolbar exportWorkbook", t.exportWorkbook},
            {"toolbar exportCSV", t.exportCSV},
            {"toolbar feedback", t.feedback},
        };
        // The arrangement provides a result, an undoable step and both sources, the state from
        // which every command's effect is judged.
        arrange(*open->state, Situation::undoable);
        loadSources(*open->state);
        actions.at(command)->trigger();
        // The last space-separated word is the effect, so "toolbar demo" is judged as "demo" and
        // "openSourceA" as itself.
        checkEffect(command.section(QLatin1Char(' '), -1));
    }

    void shortcutsTriggerTheirCommands_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("effect");
        QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O) << QStringLiteral("openSourceA");
        QTest::newRow("Ctrl+Shift+O")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O) << QStringLiteral("openSourceB");
        QTest::newRow("Ctrl+E") << QKeySequence(Qt::CTRL | Qt::Key_E) << QStringLiteral("exportWorkbook");
        QTest::newRow("Ctrl+Shift+E")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E) << QStringLiteral("exportCSV");
        QTest::newRow("Ctrl+Z") << QKeySequence(Qt::CTRL | Qt::Key_Z) << QStringLiteral("undo");
        QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R) << QStringLiteral("runReconciliation");
        QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F) << QStringLiteral("findInResults");
    }
    void shortcutsTriggerTheirCommands() {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, effect);
        arrange(*open->state, Situation::undoable);
        loadSources(*open->state);
        open->window.activateWindow();
        // Shortcuts fire only while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&open->window));
        QTest::keySequence(&open->window, keys);
        checkEffect(effect);
    }

    void disabledCommandsIgnoreTheirShortcuts() {
        open->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&open->window));
        // In a fresh state export and run are disabled, so their keys must start no save request
        // and no progress message.
        QTest::keySequence(&open->window, QKeySequence(Qt::CTRL | Qt::Key_E));
        QTest::keySequence(&open->window, QKeySequence(Qt::CTRL | Qt::Key_R));
        QVERIFY(open->world.panels.saveRequests.empty());
        QCOMPARE(open->state->progressMessage(), std::string());
    }

    void findRaisesTheTriggerEachTimeEvenWithoutAResult() {
        open->window.commands().findInResults->trigger();
        open->window.commands().findInResults->trigger();
        // Each trigger raises the counter by one, so two triggers give 2, even without a result.
        QCOMPARE(open->state->searchFocusTrigger(), 2);
    }

    void preferencesIsAnnounced() {
        // The window only announces the request through this signal, and the spy counts the
        // emissions.
        QSignalSpy requested(&open->window, &WorkbenchView::preferencesRequested);
        open->window.commands().preferences->trigger();
        QCOMPARE(requested.count(), 1);
    }

  private:
    // The two split handles' widths together.
    int handles() const {
        // The sum of the two splitters' handle widths, which the results width in
        // everyTabIsWholeWideAndReachableNarrow leaves out.
        int width = 0;
        for (const char* name : {"sidebarSplit", "resultsSplit"}) {
            width += qobject_cast<QSplitter*>(part(name))->handleWidth();
        }
        return width;
    }

    void checkEffect(const QString& effect) {
        if (effect == "openSourceA" || effect == "openSourceB") {
            // Opening a source must make exactly one open-panel request, titled for the side being
            // opened.
            QCOMPARE(open->world.panels.openRequests.size(), 1u);
            QCOMPARE(open->world.panels.openRequests[0].title,
                     effect == "openSourceA" ? "Select Source A CSV File" : "Select Source B CSV File");
        } else if (effect == "demo" || effect == "loadDemo") {
            // A small task may end before the command returns: judge by what it left.
            QVERIFY(testing::waitUntil([&] { return !open->state->isWorking(); }));
            // After the demo loads, table A's file name is the one the demo provider uses for
            // Stripe.
            QVERIFY(open->state->tableA()->fileName == DemoDatasetProvider::stripeFileName);
        } else if (effect == "exportWorkbook") {
            QCOMPARE(open->world.panels.saveRequests.at(0).title, "Export Audit Workbook (.xlsx)");
        } else if (effect == "exportCSV") {
            QCOMPARE(open->world.panels.saveRequests.at(0).title, "Export Reconciliation CSV");
        } else if (effect == "undo") {
            // Undo consumed the only step the arrangement left on the stack.
            QVERIFY(!open->state->canUndo());
        } else if (effect == "runReconciliation" || effect == "reconcile") {
            QVERIFY(testing::waitUntil([&] { return !open->state->isWorking(); }));
            QCOMPARE(open->state->bannerError(), std::nullopt);
            QVERIFY(open->state->result()->matches.empty()); // the run's result over the two empty tables
            // A run also leaves nothing to undo.
            QVERIFY(!open->state->canUndo());
        } else if (effect == "findInResults") {
            QCOMPARE(open->state->searchFocusTrigger(), 1);
        } else if (effect == "manualMatch") {
            QVERIFY(open->state->showingManualMatchSheet());
        } else if (effect == "sendFeedback" || effect == "feedback") {
            QVERIFY(open->state->showingFeedbackSheet());
        } else {
            // An effect name with no branch here fails the test and reports the name.
            QFAIL(qPrintable(effect));
        }
        // Let a started load, demo or run end before the state goes away.
        QVERIFY(testing::waitUntil([&] { return !open->state->isWorking(); }));
    }
};

// Expands to a main function that creates the application, applies the application look and runs
// every slot of the class.
TALLYFOLD_VIEW_TEST_MAIN(WorkbenchViewTests)
#include "WorkbenchViewTests.moc"
