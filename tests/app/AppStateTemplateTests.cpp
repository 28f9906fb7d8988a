/*
 * Tests saving, applying and deleting templates through AppState. Saving trims the name, stores
 * the current presets, rules and clock time, and lists the template. A failed save shows a banner.
 * Applying installs the template's presets, mappings and rules as they are stored, and starts a
 * new run only when both sources are loaded. When the Amount column precondition fails, the apply
 * toast stays and the banner is added. templateWithAmounts builds a template with Amount columns
 * on both sides and presets that differ from the state's.
 */
#include "AppStateTaskFixture.h"

namespace tallyfold {
namespace {

using testing::waitUntil;

class AppStateTemplateTest : public testing::AppStateTaskTest {
  protected:
    TallyfoldTemplate templateWithAmounts(std::string name) const {
        TallyfoldTemplate templ;
        templ.id = Uuid::random();
        templ.name = std::move(name);
        templ.presetA = SourcePreset::paypalActivity;
        templ.presetB = SourcePreset::chaseBusiness;
        templ.mappingA.amountColumn = 2;
        templ.mappingA.feeColumn = 3;
        templ.mappingB.amountColumn = 2;
        templ.rules.dateToleranceDays = 9; // kept as stored, outside the clamp
        return templ;
    }
};

TEST_F(AppStateTemplateTest, SavingTrimsTheNameListsItAndShowsAToast) {
    // A fixed clock lets createdAt be compared exactly.
    world.clock.setNow(Timestamp{std::chrono::seconds{1774958400}});
    state->setPresetB(SourcePreset::amexBusiness);
    state->saveCurrentTemplate("  March close \n");
    ASSERT_EQ(state->savedTemplates().size(), 1u);
    const TallyfoldTemplate& saved = state->savedTemplates()[0];
    EXPECT_EQ(saved.name, "March close");
    // Preset A was never set, so the saved value is the state's starting preset.
    EXPECT_EQ(saved.presetA, SourcePreset::stripePayouts);
    EXPECT_EQ(saved.presetB, SourcePreset::amexBusiness);
    EXPECT_EQ(saved.rules, state->rules());
    EXPECT_EQ(saved.createdAt, world.clock.now());
    EXPECT_EQ(state->toastMessage(), "Saved template \"March close\"");

    state->setToastMessage(std::nullopt);
    // A name that is only whitespace trims to nothing: no template, toast or banner.
    state->saveCurrentTemplate(" \t\n");
    EXPECT_EQ(state->savedTemplates().size(), 1u);
    EXPECT_FALSE(state->toastMessage());
    EXPECT_FALSE(state->bannerError());
}

TEST_F(AppStateTemplateTest, AFailedSaveShowsABannerAndKeepsTheList) {
    // A plain file named not-a-folder stands where the store's parent folder should be, so the
    // Templates folder cannot be created under it.
    const std::filesystem::path blocker = writeFile("not-a-folder", "x");
    TemplateStore blocked(blocker / "Templates");
    AppServices services = world.services();
    services.templates = &blocked;
    // A separate AppState uses the blocked store, so the fixture's state is not affected.
    AppState other(services);
    other.saveCurrentTemplate("March close");
    ASSERT_TRUE(other.bannerError());
    EXPECT_TRUE(other.bannerError()->starts_with("Could not save template: ")) << *other.bannerError();
    EXPECT_TRUE(other.savedTemplates().empty());
    EXPECT_FALSE(other.toastMessage());
}

TEST_F(AppStateTemplateTest, ApplyingWithOneSourceInstallsTheTemplateWithoutARun) {
    state->loadFile(fixture("stripe_march_payouts.csv"), SourceSide::sourceA);
    ASSERT_TRUE(waitUntilIdle());
    const TallyfoldTemplate templ = templateWithAmounts("Paypal vs Chase");
    state->applyTemplate(templ);
    EXPECT_EQ(state->presetA(), SourcePreset::paypalActivity); // no detection from the file name
    EXPECT_EQ(state->presetB(), SourcePreset::chaseBusiness);
    EXPECT_EQ(state->mappingA(), templ.mappingA);
    EXPECT_EQ(state->mappingB(), templ.mappingB);
    EXPECT_EQ(state->rules().dateToleranceDays, 9);
    EXPECT_EQ(state->toastMessage(), "Applied template \"Paypal vs Chase\"");
    // Only Source A is loaded, so no run starts.
    EXPECT_FALSE(state->isWorking());
}

TEST_F(AppStateTemplateTest, ApplyingWithBothSourcesRunsAgain) {
    loadBothFixtures();
    state->setBannerError("old");
    progress.clear();
    TallyfoldTemplate templ = templateWithAmounts("Both");
    // Copies the mappings from the loaded state so the run's Amount check passes.
    templ.mappingA = state->mappingA();
    templ.mappingB = state->mappingB();
    engine.gate.close(); // a run this small could otherwise end before the check
    state->applyTemplate(templ);
    EXPECT_FALSE(state->bannerError());
    EXPECT_TRUE(state->isWorking());
    // The run starts at once: the banner is cleared and the first progress step is recorded.
    EXPECT_EQ(progress.front(), "0.05 Preparing transactions\u2026");
    engine.gate.open();
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(state->toastMessage()->starts_with("Reconciled in"));
}

TEST_F(AppStateTemplateTest, ApplyingWithoutAnAmountColumnKeepsTheToastAndSetsTheBanner) {
    loadBothFixtures();
    TallyfoldTemplate templ = templateWithAmounts("No amount");
    templ.mappingB.amountColumn = std::nullopt;
    state->applyTemplate(templ);
    // The template is installed first, so its toast stays and the precondition failure of the run
    // is added as a banner.
    EXPECT_EQ(state->bannerError(), "Select an Amount column for both Source A and Source B.");
    EXPECT_EQ(state->toastMessage(), "Applied template \"No amount\"");
    EXPECT_FALSE(state->isWorking());
}

TEST_F(AppStateTemplateTest, DeletingReloadsTheList) {
    state->saveCurrentTemplate("First");
    state->saveCurrentTemplate("Second");
    ASSERT_EQ(state->savedTemplates().size(), 2u);
    // Copies the template, so it is still valid after the list reloads.
    const TallyfoldTemplate first = state->savedTemplates().back();
    state->deleteTemplate(first);
    ASSERT_EQ(state->savedTemplates().size(), 1u);
    // Deleting a template that is not there sets no banner.
    state->deleteTemplate(first); // already gone: nothing but the reload
    EXPECT_EQ(state->savedTemplates().size(), 1u);
    EXPECT_FALSE(state->bannerError());
}

} // namespace
} // namespace tallyfold
