#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/Label.h"

#include <QScrollArea>
#include <array>
#include <string_view>

namespace tallyfold {

class AppState;
struct ReconciliationResult;

// One figure of the strip.
struct KPITile {
    QString title;
    QString value;
    QString subtitle;
    style::Tint tint = style::Tint::primary;
};

// The six figures of a result: match rate, exact, batched, fuzzy, unmatched
// and net variance (amounts in `currencySymbol`). Numbers are written without
// the desktop's locale.
std::array<KPITile, 6> kpiTiles(const ReconciliationResult& result, std::string_view currencySymbol);

// The band of six figures above the results. It redraws whenever the result
// or the currency symbol changes and scrolls sideways when the window is too
// narrow for all six.
class KPISummaryStrip : public QScrollArea {
    Q_OBJECT

  public:
    explicit KPISummaryStrip(AppState& state, QWidget* parent = nullptr);

    // What the tiles show, in order.
    std::array<KPITile, 6> shown() const;

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct TileLabels {
        style::Label* title;
        style::Label* value;
        style::Label* subtitle;
        QWidget* card;
    };
    void refresh();

    AppState& state_;
    std::array<TileLabels, 6> tiles_;
};

} // namespace tallyfold
