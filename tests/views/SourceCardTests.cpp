/*
 * Drives a SourceCardView for one source side through simulated drags, drops, clicks and table or
 * mapping changes on the shared AppState, then checks what the card shows and what it wrote back
 * into the state. Each slot builds its own card over the state and world it shares with the
 * RailTest base. Drops and open clicks load files asynchronously, so loadedAndIdle polls until the
 * side's table is present and no work is running. Data-driven slots take their rows from the
 * matching _data slot through QFETCH. Several tests also confirm that the other side's table stays
 * empty and that no banner error appears.
 */
#include "App/AppState.h"
#include "RailTestSupport.h"
#include "TestWorld.h"
#include "ViewTestSupport.h"
#include "Views/Kit/ElidedLabel.h"
#include "Views/Kit/SymbolButton.h"
#include "Views/Rail/ColumnMappingSection.h"
#include "Views/Rail/ColumnPicker.h"
#include "Views/Rail/DropZone.h"
#include "Views/Rail/SourceCardView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLocale>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

using namespace tallyfold;
using testing::appFixture;
using testing::choose;
using testing::tableWith;
using testing::waitUntil;

class SourceCardTests : public testing::RailTest {
    Q_OBJECT

    QComboBox* menuOf(SourceCardView& card, ColumnMappingSection::Row row) {
        // Reaches the combo box behind one mapping row's picker, so tests can read its options and
        // selection or choose through it.
        return card.mappingSection()->picker(row)->menu();
    }

    bool loadedAndIdle(SourceSide side) {
        // Polls until the chosen side's table is set and no work is running; loads finish
        // asynchronously, so an immediate check would see no table. The result feeds QVERIFY, so a
        // load that never settles fails the test.
        return waitUntil([&] {
            return (side == SourceSide::sourceA ? state->tableA() : state->tableB()) && !state->isWorking();
        });
    }

  private slots:
    void dropsTakeTheFirstLocalFileOnly_data() {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("loadedName"); // empty: the drag is refused
        // Two real fixtures and one local path that does not exist; the missing file sits last so
        // it is never the one taken.
        const QUrl stripe =
            QUrl::fromLocalFile(QString::fromStdString(appFixture("stripe_march_payouts.csv")));
        const QUrl statement = QUrl::fromLocalFile(QString::fromStdString(appFixture("statement_march.csv")));
        const QUrl missing = QUrl::fromLocalFile(QStringLiteral("/nonexistent/third.csv"));
        QTest::newRow("one file") << QList<QUrl>{statement} << QString() << "statement_march.csv";
        // Expecting the first URL's name shows that the second file and the missing third are
        // ignored.
        QTest::newRow("three files") << QList<QUrl>{stripe, statement, missing} << QString()
                                     << "stripe_march_payouts.csv";
        // Text that looks like a path is refused: only URLs in the mime data count.
        QTest::newRow("plain text") << QList<QUrl>{} << QStringLiteral("/tmp/ledger.csv") << QString();
        // A remote URL is refused because it is not a local file.
        QTest::newRow("remote URL") << QList<QUrl>{QUrl(QStringLiteral("https://example.com/ledger.csv"))}
                                    << QString() << QString();
    }
    void dropsTakeTheFirstLocalFileOnly() {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QString, loadedName);
        SourceCardView card(*state, SourceSide::sourceB);
        card.resize(300, 200);
        DropZone* zone = card.dropZone();
        QMimeData mime;
        // URLs and text are set only when the row has them, so each row tests one kind of payload.
        if (!urls.isEmpty()) {
            mime.setUrls(urls);
        }
        if (!text.isEmpty()) {
            mime.setText(text);
        }
        const QPoint centre = zone->rect().center();
        // A row with a loaded name must be accepted and highlighted; an empty name means the zone
        // refuses the drag and never highlights.
        const bool fits = !loadedName.isEmpty();

        // The enter event decides acceptance and the highlight. The drop is sent either way, which
        // proves that dropping a refused drag loads nothing.
        QDragEnterEvent enter(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &enter);
        QCOMPARE(enter.isAccepted(), fits);
        QCOMPARE(zone->isDropTargeted(), fits);

        QDropEvent drop(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(zone, &drop);
        // Dropping clears the highlight whether or not the drag was accepted.
        QVERIFY(!zone->isDropTargeted());
        if (fits) {
            QVERIFY(loadedAndIdle(SourceSide::sourceB));
            QCOMPARE(QString::fromStdString(state->tableB()->fileName), loadedName);
            QCOMPARE(zone->fileName(), loadedName);
        } else {
            // Refused case: events are pumped once so any queued load would have started, then the
            // test confirms no work began and no name is shown.
            QApplication::processEvents();
            QVERIFY(!state->isWorking());
            QCOMPARE(zone->fileName(), QString());
        }
        // The card is for side B, so side A must stay unloaded and no error banner may appear.
        QVERIFY(state->tableA() == nullptr);
        QVERIFY(!state->bannerError());
    }

    void aDragThatLeavesTakesTheHighlightAway() {
        SourceCardView card(*state, SourceSide::sourceA);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(appFixture("statement_march.csv")))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(card.dropZone(), &enter);
        QVERIFY(card.dropZone()->isDropTargeted());
        // Leaving without a drop clears the highlight; pumping events afterwards confirms that
        // leaving never starts a load.
        QDragLeaveEvent leave;
        QApplication::sendEvent(card.dropZone(), &leave);
        QVERIFY(!card.dropZone()->isDropTargeted());
        QApplication::processEvents();
        QVERIFY(!state->isWorking());
    }

    void theZoneAndTheHeaderButtonOpenTheCardsOwnPanel_data() {
        QTest::addColumn<bool>("isA");
        QTest::newRow("A") << true;
        QTest::newRow("B") << false;
    }
    void theZoneAndTheHeaderButtonOpenTheCardsOwnPanel() {
        QFETCH(bool, isA);
        const SourceSide side = isA ? SourceSide::sourceA : SourceSide::sourceB;
        SourceCardView card(*state, side);
        card.resize(300, 200);
        card.show();
        // The fake open panel hands back this fixture. It is set once, before both clicks.
        world->panels.nextOpen = appFixture("statement_march.csv");
        QTest::mouseClick(card.dropZone(), Qt::LeftButton);
        QVERIFY(loadedAndIdle(side));
        QTest::mouseClick(card.openButton(), Qt::LeftButton);
        QVERIFY(loadedAndIdle(side));
        const std::string title = isA ? "Select Source A CSV File" : "Select Source B CSV File";
        // Each click makes one request, and both requests carry this side's title; the other
        // side's table stays empty.
        QCOMPARE(world->panels.openRequests.size(), 2u);
        QCOMPARE(world->panels.openRequests[0].title, title);
        QCOMPARE(world->panels.openRequests[1].title, title);
        QVERIFY((isA ? state->tableB() : state->tableA()) == nullptr);
    }

    void theOpenButtonNamesTheMenuCommandsKeys() {
        SourceCardView cardA(*state, SourceSide::sourceA);
        SourceCardView cardB(*state, SourceSide::sourceB);
        // Each tooltip names the shortcut of its side's menu command, and the accessible name
        // repeats the tooltip text.
        QCOMPARE(cardA.openButton()->toolTip(), QStringLiteral("Open Source A CSV file (Ctrl+O)"));
        QCOMPARE(cardB.openButton()->toolTip(), QStringLiteral("Open Source B CSV file (Ctrl+Shift+O)"));
        QCOMPARE(cardA.openButton()->accessibleName(), cardA.openButton()->toolTip());
    }

    void pillsDescribeTheLoadedTable_data() {
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<int>("preamble");
        QTest::addColumn<QStringList>("pills");
        // The test runs in a German locale (see CMakeLists.txt): grouped with a dot.
        QTest::newRow("no preamble") << "," << 0 << QStringList{"12.480 rows", "Comma (,)"};
        QTest::newRow("two preamble rows, tabs")
            << "\t" << 2 << QStringList{"12.480 rows", "Tab (\\t)", "-2 preamble"};
        QTest::newRow("one preamble row, odd delimiter")
            << "~" << 1 << QStringList{"12.480 rows", "~", "-1 preamble"};
    }
    void pillsDescribeTheLoadedTable() {
        QFETCH(QString, delimiter);
        QFETCH(int, preamble);
        QFETCH(QStringList, pills);
        // Guards the locale assumption; on failure it prints the locale that is actually in use.
        QVERIFY2(QLocale::system().name() == QLatin1String("de_DE"), qPrintable(QLocale::system().name()));
        SourceCardView card(*state, SourceSide::sourceA);
        // With no table loaded there are no pills.
        QCOMPARE(card.dropZone()->pillTexts(), QStringList());
        // Setting the table on the state is enough to refresh the zone; no event pumping is
        // needed.
        state->setTableA(
            tableWith({"Date", "Amount"}, 12480, "ledger.csv", delimiter.toStdString(), preamble));
        QCOMPARE(card.dropZone()->pillTexts(), pills);
        QCOMPARE(card.dropZone()->fileName(), QStringLiteral("ledger.csv"));
    }

    void aLongFileNameKeepsItsStartAndItsExtension() {
        SourceCardView card(*state, SourceSide::sourceA);
        // The card is sized and shown so the label has a real width to elide against.
        card.resize(300, 300);
        card.show();
        const QString name =
            QStringLiteral("stripe_balance_history_2026_03_01_to_2026_03_31_all_accounts_export.csv");
        state->setTableA(tableWith({"Amount"}, 1, name.toStdString()));
        QApplication::processEvents();
        // fullText keeps the whole name, while text holds what is drawn.
        const auto* label = card.dropZone()->findChild<ElidedLabel*>();
        QVERIFY(label != nullptr);
        QCOMPARE(label->fullText(), name);
        const QString shown = label->text();
        // The drawn text must be shorter than the name and must contain the elision marker
        // character.
        QVERIFY2(shown.contains(QChar(0x2026)) && shown.size() < name.size(), qPrintable(shown));
        // Both the start and the extension survive, so the cut falls in the middle.
        QVERIFY2(shown.startsWith(QStringLiteral("stripe_")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("export.csv")), qPrintable(shown));
    }

    void theMappingDisclosureAppearsWithATableAndKeepsItsStateAcrossLoads() {
        SourceCardView card(*state, SourceSide::sourceB);
        card.show();
        ColumnMappingSection* section = card.mappingSection();
        // The section stays hidden until this side has a table.
        QVERIFY(section->isHidden());
        state->setTableB(tableWith({"Date", "Amount"}));
        QVERIFY(!section->isHidden());
        // It first appears collapsed, so its pickers are not visible.
        QVERIFY(!section->isExpanded());
        QVERIFY(!section->picker(ColumnMappingSection::amount)->isVisible());

        QTest::mouseClick(section->disclosure(), Qt::LeftButton);
        QVERIFY(section->isExpanded());
        QVERIFY(section->picker(ColumnMappingSection::amount)->isVisible());
        // A new table keeps the section expanded. The date menu then has four entries: None plus
        // the three new headers.
        state->setTableB(tableWith({"Posted", "Value", "Memo"}));
        QVERIFY(section->isExpanded());
        QCOMPARE(menuOf(card, ColumnMappingSection::date)->count(), 4);
        QVERIFY(section->picker(ColumnMappingSection::amount)->isVisible());
    }

    void theWarningShowsWhileAmountIsNone() {
        SourceCardView card(*state, SourceSide::sourceA);
        state->setTableA(tableWith({"Date", "Amount", "Memo"}));
        // An empty mapping leaves the amount column unset.
        state->setMappingA(ColumnMapping{});
        ColumnMappingSection* section = card.mappingSection();
        QVERIFY(section->showsAmountWarning()); // collapsed, and still warned

        // Menu index 2 is the second entry after None, "Amount", stored as column 1: the menu
        // index minus one.
        choose(menuOf(card, ColumnMappingSection::amount), 2);
        QCOMPARE(state->mappingA().amountColumn, std::optional<int64_t>(1));
        QVERIFY(!section->showsAmountWarning());

        // Choosing None writes nullopt back, and the warning returns.
        choose(menuOf(card, ColumnMappingSection::amount), 0);
        QCOMPARE(state->mappingA().amountColumn, std::nullopt);
        QVERIFY(section->showsAmountWarning());
    }

    void everyPickerOffersNoneThenTheHeadersByPosition_data() {
        QTest::addColumn<QStringList>("headers");
        // With no headers, each menu offers None alone.
        QTest::newRow("no headers") << QStringList{};
        // Duplicate texts stay separate entries, because picks work by position, not by text.
        QTest::newRow("equal header texts") << QStringList{"Amount", "Memo", "Amount"};
    }
    void everyPickerOffersNoneThenTheHeadersByPosition() {
        QFETCH(QStringList, headers);
        SourceCardView card(*state, SourceSide::sourceA);
        std::vector<std::string> names;
        for (const QString& header : headers) {
            names.push_back(header.toStdString());
        }
        state->setTableA(tableWith(names));
        state->setMappingA(ColumnMapping{});
        // Every row's menu lists None followed by the headers in order, and with an empty mapping
        // it starts on None.
        for (int row = 0; row < ColumnMappingSection::rowCount; ++row) {
            QComboBox* menu = menuOf(card, static_cast<ColumnMappingSection::Row>(row));
            QStringList options;
            for (int index = 0; index < menu->count(); ++index) {
                options.append(menu->itemText(index));
            }
            QCOMPARE(options, QStringList{QStringLiteral("None")} + headers);
            QCOMPARE(menu->currentIndex(), 0);
        }
        // Only the duplicate row: the menu reads None, Amount, Memo, Amount, so index 3 stores
        // column 2 rather than the first matching text.
        if (headers.size() == 3) {
            choose(menuOf(card, ColumnMappingSection::fee), 3); // the second "Amount"
            QCOMPARE(state->mappingA().feeColumn, std::optional<int64_t>(2));
            QCOMPARE(menuOf(card, ColumnMappingSection::fee)->currentIndex(), 3);
        }
    }

    void aStoredIndexWithoutAHeaderStaysAsStored() {
        SourceCardView card(*state, SourceSide::sourceA);
        ColumnMapping stored;
        stored.amountColumn = 7;
        // A column past the table (7 with three headers) and a negative one.
        stored.dateColumn = -1;
        state->setMappingA(stored);
        // The mapping is set before the table, so loading the table must leave it untouched.
        state->setTableA(tableWith({"Date", "Amount", "Memo"}));
        QCOMPARE(state->mappingA(), stored);
        // No entry matches these stored indexes, so each combo shows no selection (-1) instead of
        // falling back to None.
        QCOMPARE(menuOf(card, ColumnMappingSection::amount)->currentIndex(), -1);
        QCOMPARE(menuOf(card, ColumnMappingSection::date)->currentIndex(), -1);
        // An amount index is stored, even though it is out of range, so there is no warning.
        QVERIFY(!card.mappingSection()->showsAmountWarning());

        // Another row's pick writes that row alone.
        choose(menuOf(card, ColumnMappingSection::description), 3);
        // Description index 3 maps to column 2. Amount and date keep their stored values, and the
        // amount menu still shows no selection.
        ColumnMapping expected = stored;
        expected.descriptionColumn = 2;
        QCOMPARE(state->mappingA(), expected);
        QCOMPARE(menuOf(card, ColumnMappingSection::amount)->currentIndex(), -1);

        // A real pick replaces the out-of-range amount with column 1.
        choose(menuOf(card, ColumnMappingSection::amount), 2);
        QCOMPARE(state->mappingA().amountColumn, std::optional<int64_t>(1));
    }

    void theInvertToggleWritesTheMapping() {
        SourceCardView card(*state, SourceSide::sourceB);
        state->setTableB(tableWith({"Amount"}));
        QCheckBox* invert = card.mappingSection()->invertToggle();
        QCOMPARE(invert->text(), QStringLiteral("Invert Amount Sign"));
        // The section is expanded and the card shown so the checkbox is visible and can take the
        // click.
        card.mappingSection()->setExpanded(true);
        card.show();
        QTest::mouseClick(invert, Qt::LeftButton);
        QVERIFY(state->mappingB().invertAmountSign);
        // Writing the mapping on the state unchecks the box, so the toggle follows the state in
        // both directions.
        ColumnMapping mapping = state->mappingB();
        mapping.invertAmountSign = false;
        state->setMappingB(mapping);
        QVERIFY(!invert->isChecked());
    }

    void thePresetMenuGoesThroughTheStatesAction() {
        SourceCardView card(*state, SourceSide::sourceA);
        QComboBox* menu = card.presetMenu();
        // Eight presets: the first and last are checked by text, and the first is selected at the
        // start.
        QCOMPARE(menu->count(), 8);
        QCOMPARE(menu->itemText(0), QStringLiteral("Stripe Payouts"));
        QCOMPARE(menu->itemText(7), QStringLiteral("Generic CSV"));
        QCOMPARE(menu->currentText(), QStringLiteral("Stripe Payouts"));

        // With no table loaded, choosing a preset changes the preset but leaves the mapping empty.
        choose(menu, 5);
        QCOMPARE(state->presetA(), SourcePreset::chaseBusiness);
        QCOMPARE(state->mappingA(), ColumnMapping{}); // nothing loaded: the preset alone

        state->setTableA(tableWith({"Posting Date", "Description", "Amount"}));
        // With a table loaded, choosing a preset remaps at once: "Amount" is column 2 of the three
        // headers.
        choose(menu, 7);
        QCOMPARE(state->presetA(), SourcePreset::genericCSV);
        QCOMPARE(state->mappingA().amountColumn, std::optional<int64_t>(2)); // re-mapped at once

        // Setting the preset on the state moves the menu's selection to match.
        state->setPresetA(SourcePreset::mercuryBank);
        QCOMPARE(menu->currentText(), QStringLiteral("Mercury Bank"));
    }
};

TALLYFOLD_VIEW_TEST_MAIN(SourceCardTests)
#include "SourceCardTests.moc"
