/*
 * Wires a TestWorld into AppServices: the shared real parser, engine and exporter, plus pointers
 * to the world's own template store, clock, panels and revealer. Because of those pointers, the
 * world must outlive any state it makes.
 */
#include "TestWorld.h"

#include "Engines/CSV/DirtyCSVParser.h"
#include "Engines/Export/XLSXExporter.h"
#include "Engines/Reconciliation/ReconciliationEngine.h"

namespace tallyfold::testing {

TestWorld::TestWorld() : templates(std::filesystem::path(folder.path().toStdString()) / "Templates") {}

AppServices TestWorld::services() {
    AppServices services;
    services.parser = &DirtyCSVParser::shared();
    services.engine = &ReconciliationEngine::shared();
    services.exporter = &XLSXExporter::shared();
    services.templates = &templates;
    services.clock = &clock;
    services.panels = &panels;
    services.revealer = &revealer;
    return services;
}

std::unique_ptr<AppState> TestWorld::makeState() {
    return std::make_unique<AppState>(services());
}

} // namespace tallyfold::testing
