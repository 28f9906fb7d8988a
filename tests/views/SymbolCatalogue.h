/*
 * Holds the table that maps each Symbol to the dotted name the core uses for it and to the tint it
 * is usually drawn in, plus a lookup by that name. The screenshot sheet and the symbol tests both
 * iterate over this table. std::array takes its element type and length from the initializer, so
 * adding an entry needs no count updated.
 */
#pragma once

#include "Views/Kit/Colours.h"
#include "Views/Kit/Symbol.h"

#include <array>
#include <optional>
#include <string_view>

namespace tallyfold::testing {

// A symbol the windows name, its name as the core gives it, and the tint
// they usually draw it in.
struct SymbolUse {
    // The enum value passed to the kit's icon and label code.
    Symbol symbol;
    // A view of a string literal, so it stays valid for the whole program; names must be unique
    // for the lookup to tell entries apart.
    std::string_view name;
    // The tint the screenshot sheet draws this symbol in.
    style::Tint tint;
};

// Every symbol of the windows, the match kinds and the source presets.
inline constexpr std::array kSymbolUses{
    SymbolUse{Symbol::arrowUturnBackward, "arrow.uturn.backward", style::Tint::primary},
    SymbolUse{Symbol::bookmark, "bookmark", style::Tint::secondary},
    SymbolUse{Symbol::bookmarkFill, "bookmark.fill", style::Tint::accent},
    SymbolUse{Symbol::bubbleLeftAndExclamationmarkBubbleRight, "bubble.left.and.exclamationmark.bubble.right",
              style::Tint::teal},
    SymbolUse{Symbol::buildingColumns, "building.columns", style::Tint::secondary},
    SymbolUse{Symbol::checkmarkCircleFill, "checkmark.circle.fill", style::Tint::teal},
    SymbolUse{Symbol::checkmarkSealFill, "checkmark.seal.fill", style::Tint::tertiary},
    SymbolUse{Symbol::creditcard, "creditcard", style::Tint::secondary},
    SymbolUse{Symbol::docBadgePlus, "doc.badge.plus", style::Tint::accent},
    SymbolUse{Symbol::docText, "doc.text", style::Tint::primary},
    SymbolUse{Symbol::envelopeFill, "envelope.fill", style::Tint::accent},
    SymbolUse{Symbol::exclamationmarkTriangleFill, "exclamationmark.triangle.fill", style::Tint::orange},
    SymbolUse{Symbol::link, "link", style::Tint::primary},
    SymbolUse{Symbol::linkCircleFill, "link.circle.fill", style::Tint::purple},
    SymbolUse{Symbol::lockShieldFill, "lock.shield.fill", style::Tint::accent},
    SymbolUse{Symbol::magnifyingglass, "magnifyingglass", style::Tint::secondary},
    SymbolUse{Symbol::paperplaneFill, "paperplane.fill", style::Tint::primary},
    SymbolUse{Symbol::playFill, "play.fill", style::Tint::primary},
    SymbolUse{Symbol::plus, "plus", style::Tint::accent},
    SymbolUse{Symbol::questionmarkCircleFill, "questionmark.circle.fill", style::Tint::orange},
    SymbolUse{Symbol::sidebarLeft, "sidebar.left", style::Tint::primary},
    SymbolUse{Symbol::sidebarRight, "sidebar.right", style::Tint::primary},
    SymbolUse{Symbol::sliderHorizontal3, "slider.horizontal.3", style::Tint::secondary},
    SymbolUse{Symbol::sparkles, "sparkles", style::Tint::primary},
    SymbolUse{Symbol::squareAndArrowUp, "square.and.arrow.up", style::Tint::primary},
    SymbolUse{Symbol::squareStack3dUpFill, "square.stack.3d.up.fill", style::Tint::blue},
    SymbolUse{Symbol::tablecells, "tablecells", style::Tint::accent},
    SymbolUse{Symbol::tablecellsBadgeEllipsis, "tablecells.badge.ellipsis", style::Tint::accent},
    SymbolUse{Symbol::trash, "trash", style::Tint::secondary},
    SymbolUse{Symbol::tray, "tray", style::Tint::tertiary},
    SymbolUse{Symbol::trayAndArrowDown, "tray.and.arrow.down", style::Tint::secondary},
    SymbolUse{Symbol::xmark, "xmark", style::Tint::secondary},
    SymbolUse{Symbol::xmarkCircle, "xmark.circle", style::Tint::red},
    SymbolUse{Symbol::xmarkCircleFill, "xmark.circle.fill", style::Tint::secondary},
};

// The symbol of that name, as the core names symbols.
inline std::optional<Symbol> symbolNamed(std::string_view name) {
    // A linear scan in table order: the first entry with an equal name wins.
    for (const SymbolUse& use : kSymbolUses) {
        if (use.name == name) {
            return use.symbol;
        }
    }
    // A name the core uses but the table lacks ends up here, and the symbol tests treat that as a
    // failure.
    return std::nullopt;
}

} // namespace tallyfold::testing
