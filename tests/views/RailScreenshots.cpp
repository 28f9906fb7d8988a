/*
 * Saves screenshots of the configuration rail, first empty with a simulated file drag over source
 * A, then loaded with the demo dataset, expanded mappings and saved templates at the ideal and the
 * narrowest width. Both slots build their rail over the single state member, so the first slot
 * runs against a state the second has not yet filled.
 */
#include "App/AppState.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Rail/ColumnMappingSection.h"
#include "Views/Rail/ConfigRailView.h"
#include "Views/Rail/DropZone.h"
#include "Views/Rail/SourceCardView.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

using namespace tallyfold;
using testing::waitUntil;

// The rail at the sidebar's ideal width, tall enough to show all of it.
class RailScreenshots : public QObject {
    Q_OBJECT

    testing::TestWorld world;
    // One state is made per test object and shared by both slots.
    std::unique_ptr<AppState> state = world.makeState();

  private slots:
    // Card A with a file dragged over it, card B as it waits.
    void emptyWithADragOverSourceA() {
        ConfigRailView rail(*state);
        rail.resize(ConfigRailView::idealWidth, 1000);
        rail.show();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/ledger.csv"))});
        // Sends a drag-enter event straight to card A's drop zone so it draws its drag-over look
        // without a real drag.
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rail.sourceCardA()->dropZone(), &enter);
        testing::saveScreenshots(rail, QStringLiteral("rail-empty"));
    }

    void loadedWithMappingsAndTemplates() {
        state->loadDemoDataset();
        // Waits until the demo run has produced a result and stopped working before saving
        // templates.
        QVERIFY(waitUntil([&] { return state->result().has_value() && !state->isWorking(); }));
        state->saveCurrentTemplate("Stripe vs Mercury, March");
        state->setPresetB(SourcePreset::chaseBusiness);
        // The long name shows how the rail handles a template name that does not fit.
        state->saveCurrentTemplate("A template whose name is far too long for the rail to show");
        state->setPresetB(SourcePreset::mercuryBank);
        ConfigRailView rail(*state);
        rail.sourceCardA()->mappingSection()->setExpanded(true);
        rail.sourceCardB()->mappingSection()->setExpanded(true);
        rail.resize(ConfigRailView::idealWidth, 1400);
        rail.show();
        testing::saveScreenshots(rail, QStringLiteral("rail-loaded"));
        // The second shot uses the rail's minimum width at the same height.
        rail.resize(rail.minimumWidth(), 1400);
        testing::saveScreenshots(rail, QStringLiteral("rail-loaded-narrowest"));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(RailScreenshots)
#include "RailScreenshots.moc"
