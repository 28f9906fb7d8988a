/*
 * Saves, applies, lists and deletes templates that bundle both sources' presets, column mappings
 * and matching rules, through the template store service. After each save or delete the list is
 * reloaded from the store, so the state's list follows what the store holds.
 */
#include "App/AppState.h"
#include "App/Clock.h"
#include "Models/UnicodeText.h"
#include "Services/TemplateStore.h"

namespace tallyfold {

void AppState::reloadTemplates() {
    setSavedTemplates(services_.templates->loadAll());
}

void AppState::saveCurrentTemplate(const std::string& name) {
    // Names that are empty or only whitespace are ignored without a message.
    const std::string trimmed(unicode::trimWhitespace(name));
    if (trimmed.empty()) {
        return;
    }
    const TallyfoldTemplate templ{Uuid::random(), trimmed,   presetA_, presetB_,
                                  mappingA_,      mappingB_, rules_,   services_.clock->now()};
    try {
        services_.templates->save(templ);
    } catch (const std::exception& error) {
        setBannerError(tr("Could not save template: %1").arg(QString::fromUtf8(error.what())).toStdString());
        return;
    }
    reloadTemplates();
    showToast(tr("Saved template \"%1\"").arg(QString::fromStdString(trimmed)).toStdString());
}

void AppState::applyTemplate(const TallyfoldTemplate& templ) {
    setPresetA(templ.presetA);
    setPresetB(templ.presetB);
    setMappingA(templ.mappingA);
    setMappingB(templ.mappingB);
    setRules(templ.rules);
    showToast(tr("Applied template \"%1\"").arg(QString::fromStdString(templ.name)).toStdString());
    // With both files loaded the template takes effect at once by re-running; otherwise the
    // settings wait for the next run.
    if (hasBothSources()) {
        runReconciliation();
    }
}

void AppState::deleteTemplate(const TallyfoldTemplate& templ) {
    services_.templates->deleteTemplate(templ);
    reloadTemplates();
}

} // namespace tallyfold
