#pragma once

#include "Models/ColumnMapping.h"
#include "Models/MatchingRules.h"
#include "Models/TallyfoldTemplate.h"

#include <stdexcept>
#include <string>
#include <string_view>

// The JSON form of templates and their parts. Writing is pretty-printed with
// the keys of every object in ascending order; reading is strict: every
// required key present with a value of the right JSON type, presets by exact
// display name, ids as UUID text, createdAt as an ISO 8601 date-time; extra
// keys are ignored and rules are taken as stored, without clamps.
namespace tallyfold::TemplateCoding {

class DecodingError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string encode(const TallyfoldTemplate& value);
std::string encode(const ColumnMapping& value);
std::string encode(const MatchingRules& value);

TallyfoldTemplate decodeTemplate(std::string_view json);
ColumnMapping decodeColumnMapping(std::string_view json);
MatchingRules decodeMatchingRules(std::string_view json);

} // namespace tallyfold::TemplateCoding
