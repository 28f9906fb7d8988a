/*
 * Builds the production set of services from the process-wide parser, engine, exporter and
 * template store and the system clock; the panels and the revealer are left null.
 */
#include "App/AppState.h"
#include "App/Clock.h"
#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/Export/XLSXExporter.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"
#include "Services/TemplateStore.h"

namespace tallyfold {

AppServices AppServices::shared() {
    AppServices services;
    services.parser = &DirtyCSVParser::shared();
    services.engine = &ReconciliationEngine::shared();
    services.exporter = &XLSXExporter::shared();
    services.templates = &TemplateStore::shared();
    services.clock = &Clock::system();
    return services;
}

} // namespace tallyfold
