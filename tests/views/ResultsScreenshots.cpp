/*
 * Renders the results pane and the inspector side by side in a horizontal splitter over the demo
 * dataset's result, then saves screenshots of each filter tab, of the inspector on a batched group
 * and a fuzzy group, and of the manual-match sheet. A single AppState is shared by every slot.
 * Each slot changes selection or filter through that state, so the views redraw from it before
 * `testing::saveScreenshots` captures them. Slots run in declaration order and build on the state
 * left by `initTestCase`.
 */
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Inspector/DetailInspectorView.h"
#include "Views/Results/ResultsTableView.h"
#include "Views/Sheets/ManualMatchSheet.h"

#include <QListView>
#include <QSplitter>

using namespace tallyfold;

// The results pane beside the inspector over the demo's result, as the main
// window lays them out, on every filter tab; then the manual-match sheet.
class ResultsScreenshots : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        state = world.makeState();
        state->loadDemoDataset();
        // Loading the demo runs asynchronously: nothing can be drawn until a result exists and the
        // state is no longer working. The test case fails if the wait gives up.
        QVERIFY(testing::waitUntil([this] { return state->result() && !state->isWorking(); }));
        splitter = std::make_unique<QSplitter>(Qt::Horizontal);
        splitter->addWidget(new ResultsTableView(*state));
        splitter->addWidget(new DetailInspectorView(*state));
        // 860 plus 340 fills the 1200-pixel width, with the table getting the larger share as in
        // the main window.
        splitter->setSizes({860, 340});
        splitter->resize(1200, 640);
        splitter->show();
    }

    void everyFilterTab() {
        for (const ResultFilterTab tab : EnumCases<ResultFilterTab>::all) {
            state->setSelectedFilter(tab);
            // The screenshot name comes from the tab's raw value, lower-cased, with spaces and
            // colons turned into hyphens. For example, "Ab: Cd" becomes "ab--cd", which gives
            // "results-tab-ab--cd".
            QString name =
                QString::fromUtf8(rawValue(tab).data(), static_cast<qsizetype>(rawValue(tab).size()))
                    .toLower()
                    .replace(QLatin1Char(' '), QLatin1Char('-'))
                    .replace(QLatin1Char(':'), QLatin1Char('-'));
            testing::saveScreenshots(*splitter, QStringLiteral("results-tab-") + name);
        }
        // Returning to All Matches means the inspector slot below picks its groups with every
        // match visible.
        state->setSelectedFilter(ResultFilterTab::allMatches);
    }

    void inspectorOnABatchedAndAFuzzyGroup() {
        for (const MatchKind kind : {MatchKind::batchedOneToN, MatchKind::fuzzyCandidate}) {
            // Selects the first group of each kind. If the result has no group of that kind, the
            // previous selection stays and the screenshot shows that instead.
            for (const MatchGroup& group : state->result()->matches) {
                if (group.kind == kind) {
                    state->setSelectedMatchID(group.id);
                    break;
                }
            }
            testing::saveScreenshots(*splitter, kind == MatchKind::batchedOneToN
                                                    ? QStringLiteral("results-inspector-batched")
                                                    : QStringLiteral("results-inspector-fuzzy"));
        }
    }

    void manualMatchSheetWithRowsChosen() {
        const auto& result = *state->result();
        // Both unmatched sides need a row, because the first row of each is selected before the
        // sheet opens.
        QVERIFY(!result.unmatchedA.empty() && !result.unmatchedB.empty());
        state->setSelectedUnmatchedAIDs({result.unmatchedA[0].id});
        state->setSelectedUnmatchedBIDs({result.unmatchedB[0].id});
        ManualMatchSheet sheet(*state);
        sheet.show();
        testing::saveScreenshots(sheet, QStringLiteral("results-manual-match-sheet"));
    }

  private:
    // Members are destroyed in reverse order, so the splitter and its views go before the state,
    // and the state before the world that made it.
    testing::TestWorld world;
    std::unique_ptr<AppState> state;
    std::unique_ptr<QSplitter> splitter;
};

TALLYFOLD_VIEW_TEST_MAIN(ResultsScreenshots)
#include "ResultsScreenshots.moc"
