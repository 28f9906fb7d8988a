#pragma once

#include "Models/MatchGroup.h"
#include "Views/Kit/Colours.h"
#include "Views/Kit/Symbol.h"

#include <QString>
#include <cstdint>
#include <string_view>

// How groups and amounts read on screen, shared by the results table, the
// inspector and the manual-match sheet.
namespace tallyfold::presentation {

// confidence × 100 to the nearest whole number, halves away from zero.
long confidencePercent(double confidence);

style::Tint kindTint(MatchKind kind);
// The symbol the core names for the kind (symbolName).
Symbol kindSymbol(MatchKind kind);
style::Tint statusTint(MatchStatus status);
// "Matched", "63% Review", "Approved" or "Rejected".
QString statusPillText(const MatchGroup& group);

// The amount as the screen shows it, with the chosen currency symbol.
QString money(int64_t cents, std::string_view currencySymbol, bool showPlusSign = false);

// UTF-8 text of the core as a QString.
QString text(std::string_view utf8);

// The em dash that stands for an empty or zero cell.
inline const QString emptyCell = QStringLiteral("\u2014");

} // namespace tallyfold::presentation
