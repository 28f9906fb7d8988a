#include "App/AppState.h"
#include "App/Clock.h"
#include "Models/UnicodeText.h"
#include "Services/TemplateStore.h"

namespace tallyfold {

void AppState::reloadTemplates() {
    setSavedTemplates(services_.templates->loadAll());
}

void AppState::saveCurrentTemplate(const std::string& name) {
    const std::string trimmed(unicode::trimWhitespace(name));
    if (trimmed.empty()) {
        return;
    }
    const TallyfoldTemplate templ{Uuid::random(), trimmed,   presetA_, presetB_,
                                  mappingA_,      mappingB_, rules_,   services_.clock->now()};
    try {
        services_.templates->save(templ);
    } catch (const std::exception& error) {
        setBannerError(std::string("Could not save template: ") + error.what());
        return;
    }
    reloadTemplates();
    showToast("Saved template \"" + trimmed + "\"");
}

void AppState::applyTemplate(const TallyfoldTemplate& templ) {
    setPresetA(templ.presetA);
    setPresetB(templ.presetB);
    setMappingA(templ.mappingA);
    setMappingB(templ.mappingB);
    setRules(templ.rules);
    showToast("Applied template \"" + templ.name + "\"");
    if (hasBothSources()) {
        runReconciliation();
    }
}

void AppState::deleteTemplate(const TallyfoldTemplate& templ) {
    services_.templates->deleteTemplate(templ);
    reloadTemplates();
}

} // namespace tallyfold
