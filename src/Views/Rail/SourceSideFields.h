/*
 * Maps a SourceSide to the matching A or B getter, setter or change signal of AppState, so one
 * view class can serve either source. Every helper tests only isA, so any side other than sourceA
 * resolves to the B member.
 */
#pragma once

#include "App/AppState.h"

// The state's per-side fields reached by side, so one card serves both sources.
namespace tallyfold::sideFields {

inline bool isA(SourceSide side) {
    return side == SourceSide::sourceA;
}

inline const ParsedCSVTable* table(const AppState& state, SourceSide side) {
    return isA(side) ? state.tableA() : state.tableB();
}

inline SourcePreset preset(const AppState& state, SourceSide side) {
    return isA(side) ? state.presetA() : state.presetB();
}

inline const ColumnMapping& mapping(const AppState& state, SourceSide side) {
    return isA(side) ? state.mappingA() : state.mappingB();
}

inline void setMapping(AppState& state, SourceSide side, const ColumnMapping& mapping) {
    isA(side) ? state.setMappingA(mapping) : state.setMappingB(mapping);
}

using Signal = void (AppState::*)();

// Returns a member-function pointer that can be passed straight to connect as the signal, as
// SourceCardView does with presetChanged.
inline Signal tableChanged(SourceSide side) {
    return isA(side) ? &AppState::tableAChanged : &AppState::tableBChanged;
}

inline Signal presetChanged(SourceSide side) {
    return isA(side) ? &AppState::presetAChanged : &AppState::presetBChanged;
}

inline Signal mappingChanged(SourceSide side) {
    return isA(side) ? &AppState::mappingAChanged : &AppState::mappingBChanged;
}

} // namespace tallyfold::sideFields
