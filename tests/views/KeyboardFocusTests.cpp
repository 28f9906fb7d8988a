#include "OpenWorkbench.h"
#include "ReviewFixtures.h"
#include "ViewTestSupport.h"
#include "Views/Feedback/FeedbackView.h"
#include "Views/Results/ResultsTableView.h"
#include "Views/Results/SearchBox.h"
#include "Views/Sheets/ManualMatchSheet.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <memory>

using namespace tallyfold;

namespace {

// Both sources, a review result with unmatched rows on both sides, and one
// review edit to undo.
void arrange(AppState& state, ResultFilterTab tab) {
    testing::loadSources(state);
    state.setResult(testing::reviewResult());
    state.approveMatch(state.result()->matches[2].id);
    state.setSelectedFilter(tab);
}

// What the commands leave behind, to tell which one ran.
struct Traces {
    explicit Traces(const testing::OpenWorkbench& open)
        : openPanels(open.world.panels.openRequests.size()),
          savePanels(open.world.panels.saveRequests.size()), findTrigger(open.state->searchFocusTrigger()),
          canUndo(open.state->canUndo()),
          approved(open.state->result()->matches.size() > 2 &&
                   open.state->result()->matches[2].status == MatchStatus::approved) {}
    std::size_t openPanels;
    std::size_t savePanels;
    int64_t findTrigger;
    bool canUndo;
    bool approved; // the arranged review edit still stands
};

// Every widget of the window that the keyboard can reach.
QList<QWidget*> focusStops(QWidget& window) {
    QList<QWidget*> stops;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->focusProxy() == nullptr) {
            stops.append(widget);
        }
    }
    return stops;
}

QString nameOf(const QWidget& widget) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(widget.metaObject()->className()), widget.accessibleName());
}

} // namespace

class KeyboardFocusTests : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::OpenWorkbench> open;

    ResultsTableView& results() const { return *open->window.findChild<ResultsTableView*>(); }
    QLineEdit& searchField() const { return *results().searchBox()->field(); }
    // The window manager's part: the sheet active while it is open, the main
    // window again once it closes.
    static bool activate(QWidget& window) {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    bool reactivate() { return activate(open->window); }

  private slots:
    void init() {
        open = std::make_unique<testing::OpenWorkbench>();
        open->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&open->window));
    }
    void cleanup() { open.reset(); }

    // The menu commands' keys reach them from every focus of the window, the
    // search field included, where the field would take them for its own.
    void commandKeysWorkInEveryFocus_data() {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+Z") << QKeySequence(Qt::CTRL | Qt::Key_Z);
        QTest::newRow("Ctrl+E") << QKeySequence(Qt::CTRL | Qt::Key_E);
        QTest::newRow("Ctrl+Shift+E") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
        QTest::newRow("Ctrl+R") << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("Ctrl+O") << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("Ctrl+Shift+O") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
        QTest::newRow("Ctrl+F") << QKeySequence(Qt::CTRL | Qt::Key_F);
    }
    void commandKeysWorkInEveryFocus() {
        QFETCH(QKeySequence, keys);
        AppState& state = *open->state;
        for (const ResultFilterTab tab : {ResultFilterTab::allMatches, ResultFilterTab::unmatchedA}) {
            arrange(state, tab);
            const QList<QWidget*> stops = focusStops(open->window);
            QVERIFY(stops.contains(&searchField()));
            for (QWidget* stop : stops) {
                arrange(state, tab);
                if (!stop->isVisible()) {
                    continue; // a widget of the result replaced by the arrangement
                }
                stop->setFocus(Qt::TabFocusReason);
                QCOMPARE(QApplication::focusWidget(), stop);
                const Traces before(*open);
                QTest::keySequence(QApplication::focusWidget(), keys);
                QVERIFY(testing::waitUntil([&] { return !state.isWorking(); }));
                const Traces after(*open);
                const QString where = nameOf(*stop);
                switch (keys[0].key()) {
                case Qt::Key_Z:
                    QVERIFY2(before.approved && !after.approved, qPrintable(where));
                    break;
                case Qt::Key_E:
                    QVERIFY2(after.savePanels == before.savePanels + 1, qPrintable(where));
                    break;
                case Qt::Key_O:
                    QVERIFY2(after.openPanels == before.openPanels + 1, qPrintable(where));
                    break;
                case Qt::Key_F:
                    QVERIFY2(after.findTrigger == before.findTrigger + 1, qPrintable(where));
                    QCOMPARE(QApplication::focusWidget(), &searchField());
                    break;
                case Qt::Key_R:
                    // The run over the two empty tables replaces the result, and with it the undo stack.
                    QVERIFY2(!after.canUndo && state.result()->matches.empty(), qPrintable(where));
                    break;
                default:
                    QFAIL("no check for these keys");
                }
            }
        }
    }

    // Typed text is not what Ctrl+Z undoes, nor does Ctrl+E move the cursor:
    // also while the command is disabled, the field leaves its keys alone.
    void theSearchFieldLeavesTheCommandKeysAlone() {
        open->state->setResult(testing::reviewResult());
        QLineEdit& field = searchField();
        field.setFocus();
        QTest::keyClicks(&field, QStringLiteral("wire"));
        QTest::keyClick(&field, Qt::Key_Home);
        QVERIFY(!open->state->canUndo());
        QTest::keySequence(&field, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QTest::keySequence(&field, QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(field.text(), QStringLiteral("wire"));
        QCOMPARE(field.cursorPosition(), 0);
        QCOMPARE(open->state->searchQuery(), "wire");
        // Keys that are not commands still edit the field.
        QTest::keySequence(&field, QKeySequence(Qt::CTRL | Qt::Key_A));
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QString());
    }

    // After "Link Selected" the tab changes and the Manual Match button goes
    // with it: the keys land in the results table, not in the search field.
    void afterALinkTheFocusGoesToTheResultsTable() {
        arrange(*open->state, ResultFilterTab::unmatchedA);
        QPushButton& manualMatch = *results().manualMatchButton();
        QTest::mouseClick(&manualMatch, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), &manualMatch);
        auto* sheet = open->window.findChild<ManualMatchSheet*>();
        QVERIFY(sheet != nullptr);
        QVERIFY(activate(*sheet));
        for (const SourceSide side : {SourceSide::sourceA, SourceSide::sourceB}) {
            QListView* list = sheet->list(side);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualRect(list->model()->index(0, 0)).center());
        }
        QTest::mouseClick(sheet->linkButton(), Qt::LeftButton);
        QVERIFY(!open->state->showingManualMatchSheet());
        QCOMPARE(open->state->selectedFilter(), ResultFilterTab::allMatches);
        QVERIFY(reactivate());
        QCOMPARE(QApplication::focusWidget(), results().matchTable());
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(open->state->result()->matches.size(), testing::reviewResult().matches.size());
    }

    void afterASheetTheFocusReturnsWhereItWas() {
        arrange(*open->state, ResultFilterTab::unmatchedB);
        QTableView& table = *results().unmatchedTable(SourceSide::sourceB);
        table.setFocus();
        open->state->setShowingFeedbackSheet(true);
        auto* sheet = open->window.findChild<FeedbackView*>();
        QVERIFY(activate(*sheet));
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!open->state->showingFeedbackSheet());
        QVERIFY(reactivate());
        QCOMPARE(QApplication::focusWidget(), &table);
    }
};

TALLYFOLD_VIEW_TEST_MAIN(KeyboardFocusTests)
#include "KeyboardFocusTests.moc"
