/*
 * Measures the rendered contrast of text on accent fills, destructive buttons and selected rows,
 * in the standard light palette and a dark one. Each test sets the application palette, builds a
 * widget over a ReviewWorld state and shows it. It then takes an RGB32 image of the pixels and
 * passes regions of it to read, symbolBand and largestPatchBesides. These return Readings with a
 * fill colour and a ratio, and the ratio must reach 4.5. cleanup puts the standard palette back
 * after each row, so a dark palette never leaks forward.
 */
#include "RenderedContrast.h"
#include "ReviewFixtures.h"
#include "ViewTestSupport.h"
#include "Views/Feedback/FeedbackView.h"
#include "Views/Inspector/DetailInspectorView.h"
#include "Views/Rail/RulesSection.h"
#include "Views/Results/ResultsTableView.h"
#include "Views/Settings/SettingsView.h"
#include "Views/Sheets/ManualMatchSheet.h"
#include "Views/Sheets/SaveTemplateSheet.h"
#include "Views/Window/EmptyStateView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QStyle>
#include <QTableView>
#include <functional>
#include <memory>

using namespace tallyfold;
using namespace tallyfold::testing::contrast;

namespace {

// A window part built over a state with a result, and the text of the
// control in it that carries the accent.
using Build = std::function<std::unique_ptr<QWidget>(AppState&)>;

// One accent control: name labels data rows, text locates the button, canBeDisabled adds disabled
// rows, and hasCountCapsule adds a reading for a capsule beside the text.
struct Control {
    const char* name;
    QString text;
    Build build;
    bool canBeDisabled;
    bool hasCountCapsule = false;
};

const std::vector<Control>& controls() {
    // Built once on first use; data rows store indexes into this vector, so its order sets the row
    // numbering.
    static const std::vector<Control> all{
        {"load demo", QStringLiteral("Load Demo (Stripe Payouts vs Mercury Bank)"),
         [](AppState& state) { return std::make_unique<EmptyStateView>(state, QStringLiteral("Ctrl+O")); },
         true},
        {"run reconciliation", QStringLiteral("Run Reconciliation"),
         [](AppState& state) { return std::make_unique<RulesSection>(state); }, true},
        {"selected filter tab", QStringLiteral("All Matches"),
         [](AppState& state) { return std::make_unique<ResultsTableView>(state); }, false, true},
        {"chosen currency segment", QStringLiteral("USD ($)"),
         [](AppState& state) { return std::make_unique<SettingsView>(state); }, false},
        {"link selected", QStringLiteral("Link Selected"),
         [](AppState& state) { return std::make_unique<ManualMatchSheet>(state); }, true},
        {"manual match", QStringLiteral("Manual Match"),
         [](AppState& state) {
             state.setSelectedFilter(ResultFilterTab::unmatchedA); // the only tabs that offer it
             return std::make_unique<ResultsTableView>(state);
         },
         true},
        {"save template", QStringLiteral("Save Template"),
         [](AppState& state) {
             static QString name = QStringLiteral("Monthly"); // the sheet edits a name it does not own
             // Being static, the one string outlives the builder and is shared by every row that
             // builds this sheet.
             return std::make_unique<SaveTemplateSheet>(state, name);
         },
         true},
        {"approve", QStringLiteral("Approve"),
         [](AppState& state) {
             state.setSelectedMatchID(state.result()->matches[2].id); // a fuzzy candidate
             return std::make_unique<DetailInspectorView>(state);
         },
         false},
        {"send feedback", QStringLiteral("Send Feedback"),
         [](AppState&) { return std::make_unique<FeedbackView>(); }, true},
    };
    return all;
}

// Returns the first visible button whose text matches exactly, skipping hidden ones; null makes
// the caller fail with the text.
QAbstractButton* findControl(const QWidget& owner, const QString& text) {
    for (QAbstractButton* button : owner.findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

} // namespace

class ContrastTests : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void accentControlsKeepTheirTextReadable_data() {
        QTest::addColumn<int>("control");
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<bool>("enabled");
        const std::pair<const char*, QPalette> palettes[] = {
            {"light", QApplication::style()->standardPalette()}, {"dark", testing::darkPalette()}};
        // Every control gets two palettes × enabled, plus disabled rows when canBeDisabled is set.
        // With nine controls, six of which can be disabled, that gives 18 + 12 = 30 rows.
        for (std::size_t i = 0; i < controls().size(); ++i) {
            for (const auto& [paletteName, palette] : palettes) {
                for (const bool enabled : {true, false}) {
                    if (enabled || controls()[i].canBeDisabled) {
                        // Row names read like "approve, dark, enabled".
                        QTest::addRow("%s, %s, %s", controls()[i].name, paletteName,
                                      enabled ? "enabled" : "disabled")
                            << static_cast<int>(i) << palette << enabled;
                    }
                }
            }
        }
    }
    // Text and symbols on an accent fill reach 4.5:1 against the fill as it
    // is drawn; a disabled one gives the accent up, so it no longer reads as
    // the thing to press.
    void accentControlsKeepTheirTextReadable() {
        QFETCH(int, control);
        QFETCH(QPalette, palette);
        QFETCH(bool, enabled);
        const Control& entry = controls()[static_cast<std::size_t>(control)];
        // The palette is set before the widget is built, so construction already sees it.
        QApplication::setPalette(palette);
        testing::ReviewWorld review;
        const std::unique_ptr<QWidget> owner = entry.build(*review.state);
        // At least 900×600, so a widget with a smaller hint still lays its controls out fully.
        owner->resize(owner->sizeHint().expandedTo(QSize(900, 600)));
        owner->show();
        // Lets showing and layout finish before the button is searched for.
        QApplication::processEvents();
        QAbstractButton* button = findControl(*owner, entry.text);
        QVERIFY2(button != nullptr, qPrintable(entry.text));
        // Found while enabled so it is visible, then switched; the second processEvents repaints
        // it in the new state.
        button->setEnabled(enabled);
        QApplication::processEvents();

        // grab renders only the button; RGB32 gives one fixed pixel format for reading colours.
        const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Inside the outline and the focus ring, clear of the rounded corners.
        const QRect inside = image.rect().adjusted(4, 4, -4, -4);
        // The whole inner area yields the fill and the text ratio; later readings reuse this fill
        // as their background.
        const Reading text = read(image, inside);
        std::vector<Reading> readings{text};
        if (!button->icon().isNull()) {
            // The icon's strip is located by its width and read against the text's fill, so both
            // are judged on the same surface.
            readings.push_back(read(image, symbolBand(image, inside, button->iconSize().width()), text.fill));
        }
        if (entry.hasCountCapsule) {
            // The capsule is the largest colour patch other than the fill, shrunk by one pixel to
            // avoid blended edges.
            readings.push_back(
                read(image, largestPatchBesides(image, inside, text.fill).adjusted(1, 1, -1, -1)));
        }
        for (const Reading& reading : readings) {
            // Logged in every case, so passing runs still show the measured ratios.
            qInfo("%s", qPrintable(describe(reading)));
        }
        if (enabled) {
            for (const Reading& reading : readings) {
                QVERIFY2(reading.ratio >= 4.5, qPrintable(describe(reading)));
            }
            return;
        }
        // A disabled fill must be nearly grey, with HSV saturation under 0.12; the text itself is
        // not held to 4.5 here.
        QVERIFY2(
            QColor(text.fill).hsvSaturationF() < 0.12,
            qPrintable(
                QStringLiteral("disabled fill %1 still reads as the accent").arg(QColor(text.fill).name())));
        // Its symbol greys out with the text instead of fading into the fill.
        for (const Reading& reading : readings) {
            // Each reading must keep 90% of the text's ratio: text at 3.0 lets the symbol go no
            // lower than 2.7.
            QVERIFY2(reading.ratio >= text.ratio * 0.9, qPrintable(describe(reading)));
        }
    }

    void destructiveButtonsKeepTheirTextReadable_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("group"); // of the review world's result
        QTest::addColumn<QPalette>("palette");
        const std::pair<const char*, QPalette> palettes[] = {
            {"light", QApplication::style()->standardPalette()}, {"dark", testing::darkPalette()}};
        for (const auto& [paletteName, palette] : palettes) {
            // The group indexes the review result's matches: 2 shows Reject and 0 shows Unlink, in
            // each palette, for 4 rows.
            QTest::addRow("reject, %s", paletteName) << QStringLiteral("Reject") << 2 << palette;
            QTest::addRow("unlink, %s", paletteName) << QStringLiteral("Unlink Match Group") << 0 << palette;
        }
    }
    // A destructive button's red text and symbol read at 4.5:1 on its face.
    void destructiveButtonsKeepTheirTextReadable() {
        QFETCH(QString, text);
        QFETCH(int, group);
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        testing::ReviewWorld review;
        // Selecting that match makes the inspector show the button under test.
        review.state->setSelectedMatchID(review.state->result()->matches[static_cast<std::size_t>(group)].id);
        DetailInspectorView inspector(*review.state);
        inspector.resize(400, 700);
        inspector.show();
        QApplication::processEvents();
        QAbstractButton* button = findControl(inspector, text);
        QVERIFY2(button != nullptr, qPrintable(text));

        const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect inside = image.rect().adjusted(4, 4, -4, -4);
        const Reading label = read(image, inside);
        // The symbol is read on the label's fill, and both must reach 4.5.
        const Reading symbol = read(image, symbolBand(image, inside, button->iconSize().width()), label.fill);
        for (const Reading& reading : {label, symbol}) {
            QVERIFY2(reading.ratio >= 4.5, qPrintable(describe(reading)));
        }
    }

    void chosenRowsKeepTheirTextReadable_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QPalette>("palette");
        // Three lists × two palettes give six rows.
        for (const char* list : {"match table", "unmatched table", "manual-match list"}) {
            QTest::addRow("%s, light", list)
                << QString::fromLatin1(list) << QApplication::style()->standardPalette();
            QTest::addRow("%s, dark", list) << QString::fromLatin1(list) << testing::darkPalette();
        }
    }
    // A chosen row lies on the accent fill: its text, and on the match table
    // its status pill, read at 4.5:1 on it.
    void chosenRowsKeepTheirTextReadable() {
        QFETCH(QString, list);
        QFETCH(QPalette, palette);
        QApplication::setPalette(palette);
        testing::ReviewWorld review;
        AppState& state = *review.state;
        std::unique_ptr<QWidget> owner;
        QAbstractItemView* view = nullptr;
        // The sheet's Source B list is measured; otherwise the filter is set before the results
        // view is built, so it opens on the wanted table.
        if (list == QStringLiteral("manual-match list")) {
            auto sheet = std::make_unique<ManualMatchSheet>(state);
            view = sheet->list(SourceSide::sourceB);
            owner = std::move(sheet);
        } else {
            const bool matches = list == QStringLiteral("match table");
            state.setSelectedFilter(matches ? ResultFilterTab::allMatches : ResultFilterTab::unmatchedB);
            auto results = std::make_unique<ResultsTableView>(state);
            // The cast gives both branches of ?: one common type.
            view = matches ? static_cast<QAbstractItemView*>(results->matchTable())
                           : results->unmatchedTable(SourceSide::sourceB);
            owner = std::move(results);
        }
        owner->resize(900, 600);
        owner->show();
        // Selects the whole first row and gives the view focus, so the row is drawn as chosen.
        view->selectionModel()->select(view->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->setFocus();
        QApplication::processEvents();
        // Drawn at twice the size, as on a dense screen: the thin strokes of the
        // small fonts then cover whole pixels, so their ink can be read.
        constexpr int scale = 2;
        QImage image(view->viewport()->size() * scale, QImage::Format_RGB32);
        // The ratio makes render draw at double size; resetting it to 1 puts later rectangles in
        // image pixels, so visualRect coordinates are scaled by hand.
        image.setDevicePixelRatio(scale);
        view->viewport()->render(&image);
        image.setDevicePixelRatio(1);
        const int lastColumn = view->model()->columnCount() - 1;
        for (int column = 0; column <= lastColumn; ++column) {
            const QRect rect = view->visualRect(view->model()->index(0, column));
            // Each cell is scaled and then inset by 4 image pixels per side: a visual rect at
            // (10,0) sized 100×30 becomes (24,4) sized 192×52.
            const QRect cell(rect.topLeft() * scale + QPoint(4, 4), rect.size() * scale - QSize(8, 8));
            const Reading text = read(image, cell);
            QVERIFY2(text.ratio >= 4.5,
                     qPrintable(QStringLiteral("column %1: ").arg(column) + describe(text)));
            // The match table's last column holds the status pill, found as the largest patch
            // besides the row's fill.
            if (list == QStringLiteral("match table") && column == lastColumn) {
                const Reading pill =
                    read(image, largestPatchBesides(image, cell, text.fill).adjusted(1, 1, -1, -1));
                QVERIFY2(pill.ratio >= 4.5, qPrintable(QStringLiteral("status pill: ") + describe(pill)));
            }
        }
    }
};

TALLYFOLD_VIEW_TEST_MAIN(ContrastTests)
#include "ContrastTests.moc"
