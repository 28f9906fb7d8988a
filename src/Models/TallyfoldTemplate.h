#pragma once

#include "Models/ColumnMapping.h"
#include "Models/Date.h"
#include "Models/MatchingRules.h"
#include "Models/SourcePreset.h"
#include "Models/Uuid.h"

#include <string>

namespace tallyfold {

// A saved configuration: both presets, both mappings and the rules.
struct TallyfoldTemplate {
    Uuid id;
    std::string name;
    SourcePreset presetA = SourcePreset::stripePayouts;
    SourcePreset presetB = SourcePreset::mercuryBank;
    ColumnMapping mappingA;
    ColumnMapping mappingB;
    MatchingRules rules;
    Timestamp createdAt;

    friend bool operator==(const TallyfoldTemplate&, const TallyfoldTemplate&) = default;
};

} // namespace tallyfold
