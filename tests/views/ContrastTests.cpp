#include "RenderedContrast.h"
#include "ReviewFixtures.h"
#include "ViewTestSupport.h"
#include "Views/EmptyStateView.h"
#include "Views/FeedbackView.h"
#include "Views/ManualMatchSheet.h"
#include "Views/MatchDetailView.h"
#include "Views/ResultsTableView.h"
#include "Views/RulesSection.h"
#include "Views/SaveTemplateSheet.h"
#include "Views/SettingsView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <functional>
#include <memory>

using namespace tallyfold;
using namespace tallyfold::testing::contrast;

namespace {

// A window part built over a state with a result, and the text of the
// control in it that carries the accent.
using Build = std::function<std::unique_ptr<QWidget>(AppState&)>;

struct Control {
    const char* name;
    QString text;
    Build build;
    bool canBeDisabled;
    bool hasCountCapsule = false;
};

const std::vector<Control>& controls() {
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
        for (std::size_t i = 0; i < controls().size(); ++i) {
            for (const auto& [paletteName, palette] : palettes) {
                for (const bool enabled : {true, false}) {
                    if (enabled || controls()[i].canBeDisabled) {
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
        QApplication::setPalette(palette);
        testing::ReviewWorld review;
        const std::unique_ptr<QWidget> owner = entry.build(*review.state);
        owner->resize(owner->sizeHint().expandedTo(QSize(900, 600)));
        owner->show();
        QApplication::processEvents();
        QAbstractButton* button = findControl(*owner, entry.text);
        QVERIFY2(button != nullptr, qPrintable(entry.text));
        button->setEnabled(enabled);
        QApplication::processEvents();

        const QImage image = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Inside the outline and the focus ring, clear of the rounded corners.
        const QRect inside = image.rect().adjusted(4, 4, -4, -4);
        const Reading text = read(image, inside);
        std::vector<Reading> readings{text};
        if (!button->icon().isNull()) {
            readings.push_back(read(image, symbolBand(image, inside, button->iconSize().width()), text.fill));
        }
        if (entry.hasCountCapsule) {
            readings.push_back(
                read(image, largestPatchBesides(image, inside, text.fill).adjusted(1, 1, -1, -1)));
        }
        for (const Reading& reading : readings) {
            qInfo("%s", qPrintable(describe(reading)));
        }
        if (enabled) {
            for (const Reading& reading : readings) {
                QVERIFY2(reading.ratio >= 4.5, qPrintable(describe(reading)));
            }
            return;
        }
        QVERIFY2(
            QColor(text.fill).hsvSaturationF() < 0.12,
            qPrintable(
                QStringLiteral("disabled fill %1 still reads as the accent").arg(QColor(text.fill).name())));
        // Its symbol greys out with the text instead of fading into the fill.
        for (const Reading& reading : readings) {
            QVERIFY2(reading.ratio >= text.ratio * 0.9, qPrintable(describe(reading)));
        }
    }
};

TALLYFOLD_VIEW_TEST_MAIN(ContrastTests)
#include "ContrastTests.moc"
