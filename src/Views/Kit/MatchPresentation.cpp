/*
 * Maps a match group's kind and status to tints, symbols and pill text, and formats confidence and
 * money for the views. Each switch returns one value per listed enumerator, with a fallback after
 * it for any value outside them. Text from the core arrives as UTF-8 and is converted with an
 * explicit length.
 */
#include "Views/Kit/MatchPresentation.h"

#include "Models/CentsFormatter.h"

#include <QCoreApplication>
#include <cmath>

namespace tallyfold::presentation {

long confidencePercent(double confidence) {
    // For example, 0.625 becomes 62.5, and lround rounds halves away from zero to 63.
    return std::lround(confidence * 100);
}

style::Tint kindTint(MatchKind kind) {
    switch (kind) {
    case MatchKind::exactOneToOne:
        return style::Tint::teal;
    case MatchKind::batchedOneToN:
        return style::Tint::blue;
    case MatchKind::fuzzyCandidate:
        return style::Tint::orange;
    case MatchKind::manual:
        return style::Tint::purple;
    }
    // Reached only for a value outside the listed kinds; it falls back to the secondary tint.
    return style::Tint::secondary;
}

Symbol kindSymbol(MatchKind kind) {
    switch (kind) {
    case MatchKind::exactOneToOne:
        return Symbol::checkmarkCircleFill;
    case MatchKind::batchedOneToN:
        return Symbol::squareStack3dUpFill;
    case MatchKind::fuzzyCandidate:
        return Symbol::questionmarkCircleFill;
    case MatchKind::manual:
        return Symbol::linkCircleFill;
    }
    // The fallback for an unlisted kind is the checkmark symbol.
    return Symbol::checkmarkCircleFill;
}

style::Tint statusTint(MatchStatus status) {
    switch (status) {
    case MatchStatus::matched:
        return style::Tint::teal;
    case MatchStatus::pendingReview:
        return style::Tint::orange;
    case MatchStatus::approved:
        return style::Tint::green;
    case MatchStatus::rejected:
        return style::Tint::red;
    }
    // An unlisted status draws in the secondary tint.
    return style::Tint::secondary;
}

QString statusPillText(const MatchGroup& group) {
    if (group.status == MatchStatus::pendingReview) {
        // Only a group pending review shows its confidence; 0.63 gives "63% Review" through the
        // translatable pattern.
        return QCoreApplication::translate("MatchPresentation", "%1% Review")
            .arg(confidencePercent(group.confidence));
    }
    // The other statuses show the text of their rawValue from the core.
    return text(rawValue(group.status));
}

QString text(std::string_view utf8) {
    // The length is passed explicitly because a string_view need not be null-terminated.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString money(int64_t cents, std::string_view currencySymbol, bool showPlusSign) {
    // Formatting is left to CentsFormatter; its std::string result is converted as UTF-8.
    return QString::fromStdString(CentsFormatter::format(cents, currencySymbol, showPlusSign));
}

} // namespace tallyfold::presentation
