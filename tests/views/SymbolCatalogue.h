#pragma once

#include "Views/Kit/Colours.h"

#include <array>
#include <string_view>

namespace tallyfold::testing {

// A symbol the windows name, with the tint they usually draw it in.
struct SymbolUse {
    std::string_view name;
    style::Tint tint;
};

// Every symbol of the windows, the match kinds and the source presets.
inline constexpr std::array kSymbolUses{
    SymbolUse{"arrow.uturn.backward", style::Tint::primary},
    SymbolUse{"bookmark", style::Tint::secondary},
    SymbolUse{"bookmark.fill", style::Tint::accent},
    SymbolUse{"bubble.left.and.exclamationmark.bubble.right", style::Tint::teal},
    SymbolUse{"building.columns", style::Tint::secondary},
    SymbolUse{"checkmark.circle.fill", style::Tint::teal},
    SymbolUse{"checkmark.seal.fill", style::Tint::tertiary},
    SymbolUse{"creditcard", style::Tint::secondary},
    SymbolUse{"doc.badge.plus", style::Tint::accent},
    SymbolUse{"doc.text", style::Tint::primary},
    SymbolUse{"envelope.fill", style::Tint::accent},
    SymbolUse{"exclamationmark.triangle.fill", style::Tint::orange},
    SymbolUse{"link", style::Tint::primary},
    SymbolUse{"link.circle.fill", style::Tint::purple},
    SymbolUse{"lock.shield.fill", style::Tint::accent},
    SymbolUse{"magnifyingglass", style::Tint::secondary},
    SymbolUse{"paperplane.fill", style::Tint::primary},
    SymbolUse{"play.fill", style::Tint::primary},
    SymbolUse{"plus", style::Tint::accent},
    SymbolUse{"questionmark.circle.fill", style::Tint::orange},
    SymbolUse{"sidebar.left", style::Tint::primary},
    SymbolUse{"sidebar.right", style::Tint::primary},
    SymbolUse{"slider.horizontal.3", style::Tint::secondary},
    SymbolUse{"sparkles", style::Tint::primary},
    SymbolUse{"square.and.arrow.up", style::Tint::primary},
    SymbolUse{"square.stack.3d.up.fill", style::Tint::blue},
    SymbolUse{"tablecells", style::Tint::accent},
    SymbolUse{"tablecells.badge.ellipsis", style::Tint::accent},
    SymbolUse{"trash", style::Tint::secondary},
    SymbolUse{"tray", style::Tint::tertiary},
    SymbolUse{"tray.and.arrow.down", style::Tint::secondary},
    SymbolUse{"xmark", style::Tint::secondary},
    SymbolUse{"xmark.circle", style::Tint::red},
    SymbolUse{"xmark.circle.fill", style::Tint::secondary},
};

} // namespace tallyfold::testing
