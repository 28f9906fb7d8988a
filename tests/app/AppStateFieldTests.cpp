/*
 * Tests the plain fields of AppState with no task running. The tests cover the values of a fresh
 * state and the stored templates it reads at construction. They check that each setter emits its
 * change signal only when the value really changes. They check that the derived values
 * (hasBothSources, selectedMatch, the filtered lists) follow the fields. They also check the
 * four-second toast timer on the fake clock, and that cancelling while idle only clears the
 * working flag. The emissions helper counts signals around one change.
 */
#include "App/AppState.h"
#include "TestWorld.h"

#include <functional>
#include <gtest/gtest.h>

namespace tallyfold {
namespace {

using namespace std::chrono_literals;
using testing::pairGroup;
using testing::record;

// Counts emissions of one signal during change(). A connection to a lambda with no context object
// is direct, so each emission is counted before change() returns. Disconnecting afterwards keeps
// the counter, a local, from being used once this function returns.
int emissions(AppState& state, void (AppState::*signal)(), const std::function<void()>& change) {
    int count = 0;
    const auto connection = QObject::connect(&state, signal, [&count] { ++count; });
    change();
    QObject::disconnect(connection);
    return count;
}

// Builds a one-row, two-column table; two calls with the same file name give equal tables, which
// the emission test relies on.
ParsedCSVTable table(std::string fileName) {
    ParsedCSVTable t;
    t.fileName = std::move(fileName);
    t.headers = {"Date", "Amount"};
    t.rows = CSVRows::fromCells({{"2026-03-01", "10.00"}}, 2);
    return t;
}

class AppStateFieldTest : public ::testing::Test {
  protected:
    testing::TestWorld world;
};

TEST_F(AppStateFieldTest, FreshStateHoldsTheInitialValuesAndTheStoredTemplates) {
    TallyfoldTemplate saved;
    saved.id = Uuid::random();
    saved.name = "March close";
    // Saved before makeState, so the state has to read the stored templates when it is built.
    world.templates.save(saved);
    const auto state = world.makeState();
    EXPECT_EQ(state->tableA(), nullptr);
    EXPECT_EQ(state->tableB(), nullptr);
    EXPECT_EQ(state->presetA(), SourcePreset::stripePayouts);
    EXPECT_EQ(state->presetB(), SourcePreset::mercuryBank);
    EXPECT_EQ(state->mappingA(), ColumnMapping{});
    EXPECT_EQ(state->mappingB(), ColumnMapping{});
    // The constructor argument values here are the expected default rules.
    EXPECT_EQ(state->rules(), MatchingRules(3, 0, true, 6, 200, true, true, 5, 500, 0.55));
    ASSERT_EQ(state->savedTemplates().size(), 1u);
    EXPECT_EQ(state->savedTemplates().front().name, "March close");
    EXPECT_FALSE(state->result());
    EXPECT_EQ(state->selectedFilter(), ResultFilterTab::allMatches);
    EXPECT_EQ(state->searchQuery(), "");
    EXPECT_FALSE(state->selectedMatchID());
    EXPECT_TRUE(state->selectedUnmatchedAIDs().empty());
    EXPECT_TRUE(state->selectedUnmatchedBIDs().empty());
    EXPECT_FALSE(state->isWorking());
    EXPECT_EQ(state->progressValue(), 0);
    EXPECT_EQ(state->progressMessage(), "");
    EXPECT_FALSE(state->bannerError());
    EXPECT_FALSE(state->toastMessage());
    EXPECT_FALSE(state->showingManualMatchSheet());
    EXPECT_FALSE(state->showingSaveTemplateSheet());
    EXPECT_FALSE(state->showingFeedbackSheet());
    EXPECT_EQ(state->searchFocusTrigger(), 0);
    EXPECT_EQ(state->currencySymbol(), "$");
    EXPECT_FALSE(state->canUndo());
    EXPECT_FALSE(state->hasBothSources());
    EXPECT_TRUE(state->filteredMatches().empty());
    EXPECT_TRUE(state->filteredUnmatchedA().empty());
    EXPECT_TRUE(state->filteredUnmatchedB().empty());
    EXPECT_EQ(state->selectedMatch(), nullptr);
}

TEST_F(AppStateFieldTest, EachFieldNotifiesOnlyWhenItsValueChanges) {
    const auto state = world.makeState();
    AppState& s = *state;
    ReconciliationResult result;
    result.matches.push_back(pairGroup(record(1), record(1)));
    ColumnMapping mapping;
    mapping.amountColumn = 2;
    MatchingRules rules;
    rules.dateToleranceDays = 1;
    struct Field {
        const char* name;
        void (AppState::*signal)();
        std::function<void()> change;
    };
    // Each entry's change sets a value that differs from the fresh state's value, so its first
    // call must emit once.
    const Field fields[] = {
        {"tableA", &AppState::tableAChanged,
         [&] {
             s.setTableA(table("a.csv"));
         }},
        {"tableB", &AppState::tableBChanged,
         [&] {
             s.setTableB(table("b.csv"));
         }},
        {"presetA", &AppState::presetAChanged,
         [&] {
             s.setPresetA(SourcePreset::amexBusiness);
         }},
        {"presetB", &AppState::presetBChanged,
         [&] {
             s.setPresetB(SourcePreset::chaseBusiness);
         }},
        {"mappingA", &AppState::mappingAChanged,
         [&] {
             s.setMappingA(mapping);
         }},
        {"mappingB", &AppState::mappingBChanged,
         [&] {
             s.setMappingB(mapping);
         }},
        {"rules", &AppState::rulesChanged,
         [&] {
             s.setRules(rules);
         }},
        {"result", &AppState::resultChanged,
         [&] {
             s.setResult(result);
         }},
        {"selectedFilter", &AppState::selectedFilterChanged,
         [&] {
             s.setSelectedFilter(ResultFilterTab::unmatchedB);
         }},
        {"searchQuery", &AppState::searchQueryChanged,
         [&] {
             s.setSearchQuery("abc");
         }},
        {"selectedMatchID", &AppState::selectedMatchIDChanged,
         [&] {
             // Uses the local result's group id, which the state accepts even without a result
             // installed.
             s.setSelectedMatchID(result.matches[0].id);
         }},
        {"selectedUnmatchedAIDs", &AppState::selectedUnmatchedAIDsChanged,
         [&] {
             s.setSelectedUnmatchedAIDs({result.matches[0].id});
         }},
        {"selectedUnmatchedBIDs", &AppState::selectedUnmatchedBIDsChanged,
         [&] {
             s.setSelectedUnmatchedBIDs({result.matches[0].id});
         }},
        {"isWorking", &AppState::isWorkingChanged,
         [&] {
             s.setIsWorking(true);
         }},
        {"progressValue", &AppState::progressValueChanged,
         [&] {
             s.setProgressValue(0.5);
         }},
        {"progressMessage", &AppState::progressMessageChanged,
         [&] {
             s.setProgressMessage("x");
         }},
        {"bannerError", &AppState::bannerErrorChanged,
         [&] {
             s.setBannerError("oops");
         }},
        {"toastMessage", &AppState::toastMessageChanged,
         [&] {
             s.setToastMessage("yay");
         }},
        {"showingManualMatchSheet", &AppState::showingManualMatchSheetChanged,
         [&] {
             s.setShowingManualMatchSheet(true);
         }},
        {"showingSaveTemplateSheet", &AppState::showingSaveTemplateSheetChanged,
         [&] {
             s.setShowingSaveTemplateSheet(true);
         }},
        {"showingFeedbackSheet", &AppState::showingFeedbackSheetChanged,
         [&] {
             s.setShowingFeedbackSheet(true);
         }},
        {"searchFocusTrigger", &AppState::searchFocusTriggerChanged,
         [&] {
             s.setSearchFocusTrigger(1);
         }},
        {"currencySymbol", &AppState::currencySymbolChanged,
         [&] {
             s.setCurrencySymbol("\u20AC");
         }},
    };
    // Each change runs twice: once to change the value (1 emission) and once with the same value
    // (0 emissions).
    for (const Field& field : fields) {
        EXPECT_EQ(emissions(s, field.signal, field.change), 1) << field.name;
        EXPECT_EQ(emissions(s, field.signal, field.change), 0)
            << field.name << " set to the same value again";
    }
    // An equal value built afresh is no change either.
    EXPECT_EQ(emissions(s, &AppState::tableAChanged, [&] { s.setTableA(table("a.csv")); }), 0);
    // Going from a table back to none is a change and emits once.
    EXPECT_EQ(emissions(s, &AppState::tableAChanged, [&] { s.setTableA(std::nullopt); }), 1);
}

TEST_F(AppStateFieldTest, DerivedValuesFollowTheFields) {
    const auto state = world.makeState();
    state->setTableA(table("a.csv"));
    EXPECT_FALSE(state->hasBothSources());
    state->setTableB(table("b.csv"));
    EXPECT_TRUE(state->hasBothSources());

    ReconciliationResult result;
    result.matches.push_back(pairGroup(record(100, "Northwind Labs Enterprise Plan"), record(100)));
    result.unmatchedA.push_back(record(5, "northwind refund"));
    result.unmatchedB.push_back(record(6, "other", {}, 2, SourceSide::sourceB));
    state->setResult(result);
    // A random id matches no group, so selectedMatch gives nullptr instead of a stale group.
    state->setSelectedMatchID(Uuid::random());
    EXPECT_EQ(state->selectedMatch(), nullptr);
    state->setSelectedMatchID(result.matches[0].id);
    ASSERT_NE(state->selectedMatch(), nullptr);
    EXPECT_EQ(*state->selectedMatch(), result.matches[0]);

    // Upper case and padding still find the group, so the search ignores case and surrounding
    // spaces.
    state->setSearchQuery("  NORTHWIND ");
    EXPECT_EQ(state->filteredMatches().size(), 1u);
    // The unmatchedA tab empties filteredMatches, while the unmatched A record containing the term
    // still shows.
    state->setSelectedFilter(ResultFilterTab::unmatchedA);
    EXPECT_TRUE(state->filteredMatches().empty());
    EXPECT_EQ(state->filteredUnmatchedA().size(), 1u);
    EXPECT_TRUE(state->filteredUnmatchedB().empty());
    state->setSearchQuery("");
    // filteredUnmatchedB fills again under the unmatchedA tab once the query is empty, so that
    // list follows the query and not the tab.
    EXPECT_EQ(state->filteredUnmatchedB().size(), 1u);
}

TEST_F(AppStateFieldTest, ToastClearsFourSecondsLaterUnlessReplaced) {
    const auto state = world.makeState();
    // 'X', then 'Y' two seconds later: X's timer leaves Y alone.
    state->showToast("X");
    world.clock.advance(2s);
    state->showToast("Y");
    world.clock.advance(2s);
    EXPECT_EQ(state->toastMessage(), "Y");
    world.clock.advance(2s);
    EXPECT_FALSE(state->toastMessage());

    // 'X' twice, two seconds apart: the first timer clears the second showing.
    state->showToast("X");
    world.clock.advance(2s);
    state->showToast("X");
    // Second round: X at 6s and again at 8s. At 10s minus 1ms it is still shown, and at 10s the
    // first timer clears it because the message is the same.
    world.clock.advance(2s - 1ms);
    EXPECT_EQ(state->toastMessage(), "X");
    world.clock.advance(1ms);
    EXPECT_FALSE(state->toastMessage());
}

TEST_F(AppStateFieldTest, CancellingWhileIdleOnlyClearsTheWorkingFlag) {
    const auto state = world.makeState();
    state->setIsWorking(true);
    state->setProgressMessage("still here");
    // With no task running, cancel only drops the working flag: the message stays and no banner is
    // set.
    state->cancelActiveTask();
    EXPECT_FALSE(state->isWorking());
    EXPECT_EQ(state->progressMessage(), "still here");
    EXPECT_FALSE(state->bannerError());
}

} // namespace
} // namespace tallyfold
