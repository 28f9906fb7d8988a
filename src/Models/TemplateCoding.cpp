/*
 * Turns templates, column mappings and matching rules into indented JSON text and back. Encoding
 * builds a json value per type and dumps it. Decoding first scans the raw text for nesting depth,
 * then parses without exceptions. It reads each field through typed helpers, which throw
 * DecodingError with a message naming the key. The first missing or mistyped field stops decoding.
 */
#include "Models/TemplateCoding.h"

#include "Models/Iso8601.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace tallyfold::TemplateCoding {
namespace {

using nlohmann::json;

// Templates are a few nested objects; anything deeper is not a template and is
// refused before parsing, so no hostile file can exhaust the stack.
constexpr int kMaxNesting = 32;

// An absent column is left out of the object rather than written as null. optionalInteger reads
// both absence and null back as empty, so either form loads.
void writeOptional(json& object, const char* key, const std::optional<int64_t>& value) {
    if (value) {
        object[key] = *value;
    }
}

json toJson(const ColumnMapping& mapping) {
    json object = json::object();
    writeOptional(object, "dateColumn", mapping.dateColumn);
    writeOptional(object, "amountColumn", mapping.amountColumn);
    writeOptional(object, "descriptionColumn", mapping.descriptionColumn);
    writeOptional(object, "referenceColumn", mapping.referenceColumn);
    writeOptional(object, "feeColumn", mapping.feeColumn);
    object["invertAmountSign"] = mapping.invertAmountSign;
    return object;
}

// These key names must match the ones rulesFrom requires, or a saved file will not load back.
json toJson(const MatchingRules& rules) {
    return json{
        {"dateToleranceDays", rules.dateToleranceDays},
        {"amountToleranceCents", rules.amountToleranceCents},
        {"enableOneToNBatching", rules.enableOneToNBatching},
        {"maxBatchSize", rules.maxBatchSize},
        {"batchTimeoutMs", rules.batchTimeoutMs},
        {"includeFeeAdjustment", rules.includeFeeAdjustment},
        {"enableFuzzyReview", rules.enableFuzzyReview},
        {"fuzzyDateWindowDays", rules.fuzzyDateWindowDays},
        {"fuzzyAmountToleranceCents", rules.fuzzyAmountToleranceCents},
        {"minFuzzyConfidence", rules.minFuzzyConfidence},
    };
}

// Presets are saved by their display name, which presetFrom looks up again, so renaming a preset's
// raw value stops files saved under the old name from loading.
json toJson(const TallyfoldTemplate& value) {
    return json{
        {"id", value.id.text()},
        {"name", value.name},
        {"presetA", rawValue(value.presetA)},
        {"presetB", rawValue(value.presetB)},
        {"mappingA", toJson(value.mappingA)},
        {"mappingB", toJson(value.mappingB)},
        {"rules", toJson(value.rules)},
        {"createdAt", Iso8601::format(value.createdAt)},
    };
}

std::string dump(const json& value) {
    // std::map keeps object keys in ascending order; invalid UTF-8 in a name is
    // written as U+FFFD rather than failing the save.
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

[[noreturn]] void fail(const std::string& message) {
    throw DecodingError(message);
}

// Counts brackets outside strings and skips the byte after each backslash, so an escaped quote
// does not end a string. Closers only lower the count, and unbalanced text is left to the parser
// to reject. Thirty-three nested "[" fail here before json::parse recurses at all.
void checkNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxNesting) {
                fail("The template is nested too deeply to be a template.");
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

// With exceptions turned off, parse returns a discarded value instead of throwing, so the failure
// becomes a DecodingError with its own message.
json parseObject(std::string_view text) {
    checkNesting(text);
    json value = json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) {
        fail("The template is not valid JSON.");
    }
    if (!value.is_object()) {
        fail("The template is not a JSON object.");
    }
    return value;
}

// Returns a reference into the parsed object, valid only while that object lives.
const json& required(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        fail(std::string("The template has no \"") + key + "\" value.");
    }
    return *it;
}

[[noreturn]] void wrongType(const char* key, const char* expected) {
    fail(std::string("The template's \"") + key + "\" value is not " + expected + ".");
}

// A whole number within the 64-bit range: JSON integers, or numbers written
// with a fraction part of zero.
int64_t readInteger(const json& value, const char* key) {
    // Large non-negative literals parse as unsigned. Those above INT64_MAX, such as
    // 9223372036854775808, are refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            wrongType(key, "a whole number in range");
        }
        return static_cast<int64_t>(v);
    }
    if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    // 3.0 reads as 3. Values like 3.5, NaN and the infinities fail the trunc test or the range
    // test and fall through to the error.
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // 2^63 itself is out of range; every double below it converts exactly.
        if (std::trunc(v) == v && v >= -9223372036854775808.0 && v < 9223372036854775808.0) {
            return static_cast<int64_t>(v);
        }
    }
    // Reached for every value not returned above, including strings, booleans and null. wrongType
    // never returns.
    wrongType(key, "a whole number in range");
}

int64_t requiredInteger(const json& object, const char* key) {
    return readInteger(required(object, key), key);
}

bool requiredBool(const json& object, const char* key) {
    const json& value = required(object, key);
    if (!value.is_boolean()) {
        wrongType(key, "true or false");
    }
    return value.get<bool>();
}

// Accepts JSON integers and floats alike, since get<double> converts an integer: 1 reads as 1.0.
double requiredNumber(const json& object, const char* key) {
    const json& value = required(object, key);
    if (!value.is_number()) {
        wrongType(key, "a number");
    }
    return value.get<double>();
}

// Returns a reference into the parsed json, so callers copy it before that value goes, as
// decodeTemplate does for the name.
const std::string& requiredString(const json& object, const char* key) {
    const json& value = required(object, key);
    if (!value.is_string()) {
        wrongType(key, "text");
    }
    return value.get_ref<const std::string&>();
}

const json& requiredObject(const json& object, const char* key) {
    const json& value = required(object, key);
    if (!value.is_object()) {
        wrongType(key, "an object");
    }
    return value;
}

// A missing or null key gives an empty optional. Any other value must be a whole number, or
// decoding fails.
std::optional<int64_t> optionalInteger(const json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return std::nullopt;
    }
    return readInteger(*it, key);
}

// Only invertAmountSign is required; any of the five columns may be absent.
ColumnMapping mappingFrom(const json& object) {
    ColumnMapping mapping;
    mapping.dateColumn = optionalInteger(object, "dateColumn");
    mapping.amountColumn = optionalInteger(object, "amountColumn");
    mapping.descriptionColumn = optionalInteger(object, "descriptionColumn");
    mapping.referenceColumn = optionalInteger(object, "referenceColumn");
    mapping.feeColumn = optionalInteger(object, "feeColumn");
    mapping.invertAmountSign = requiredBool(object, "invertAmountSign");
    return mapping;
}

// Field by field, so the constructor's clamps do not apply.
MatchingRules rulesFrom(const json& object) {
    // Starts from the defaults, but every field is then overwritten, and a missing key throws
    // instead of keeping its default.
    MatchingRules rules;
    rules.dateToleranceDays = requiredInteger(object, "dateToleranceDays");
    rules.amountToleranceCents = requiredInteger(object, "amountToleranceCents");
    rules.enableOneToNBatching = requiredBool(object, "enableOneToNBatching");
    rules.maxBatchSize = requiredInteger(object, "maxBatchSize");
    rules.batchTimeoutMs = requiredInteger(object, "batchTimeoutMs");
    rules.includeFeeAdjustment = requiredBool(object, "includeFeeAdjustment");
    rules.enableFuzzyReview = requiredBool(object, "enableFuzzyReview");
    rules.fuzzyDateWindowDays = requiredInteger(object, "fuzzyDateWindowDays");
    rules.fuzzyAmountToleranceCents = requiredInteger(object, "fuzzyAmountToleranceCents");
    rules.minFuzzyConfidence = requiredNumber(object, "minFuzzyConfidence");
    return rules;
}

// A name matching no preset fails with the key named in the message.
SourcePreset presetFrom(const json& object, const char* key) {
    const std::string& text = requiredString(object, key);
    const auto preset = fromRawValue<SourcePreset>(text);
    if (!preset) {
        fail(std::string("The template's \"") + key + "\" names no known source format.");
    }
    return *preset;
}

} // namespace

// Each encode writes the same key names that the matching decode reads.
std::string encode(const TallyfoldTemplate& value) {
    return dump(toJson(value));
}
std::string encode(const ColumnMapping& value) {
    return dump(toJson(value));
}
std::string encode(const MatchingRules& value) {
    return dump(toJson(value));
}

// Checks id and createdAt first. The designated initializers then evaluate in the order written,
// so among the remaining fields the first bad one in that order is the one reported.
TallyfoldTemplate decodeTemplate(std::string_view text) {
    const json object = parseObject(text);
    const auto id = Uuid::fromText(requiredString(object, "id"));
    if (!id) {
        fail("The template's \"id\" is not a UUID.");
    }
    const auto createdAt = Iso8601::parse(requiredString(object, "createdAt"));
    if (!createdAt) {
        fail("The template's \"createdAt\" is not an ISO 8601 date and time.");
    }
    return TallyfoldTemplate{
        .id = *id,
        .name = requiredString(object, "name"),
        .presetA = presetFrom(object, "presetA"),
        .presetB = presetFrom(object, "presetB"),
        .mappingA = mappingFrom(requiredObject(object, "mappingA")),
        .mappingB = mappingFrom(requiredObject(object, "mappingB")),
        .rules = rulesFrom(requiredObject(object, "rules")),
        .createdAt = *createdAt,
    };
}

// Takes a bare mapping object, as encode(ColumnMapping) writes it.
ColumnMapping decodeColumnMapping(std::string_view text) {
    return mappingFrom(parseObject(text));
}

// Takes a bare rules object, as encode(MatchingRules) writes it; out-of-range values load
// unchanged.
MatchingRules decodeMatchingRules(std::string_view text) {
    return rulesFrom(parseObject(text));
}

} // namespace tallyfold::TemplateCoding
