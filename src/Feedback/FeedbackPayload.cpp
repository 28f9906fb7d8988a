/*
 * Builds the JSON body sent to the feedback endpoint and reads one back. `compose` trims the
 * message and the email and copies the diagnostics only when the user allows it; otherwise those
 * three fields stay empty strings, so every key is still written. `toJson` and `fromJson` both
 * walk `kMembers`, so the seven keys written are exactly the seven required when reading, in the
 * same order.
 */
#include "Feedback/FeedbackPayload.h"

#include "Feedback/FeedbackClient.h"
#include "Feedback/FeedbackDiagnostics.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace tallyfold {
namespace {

using Member = QString FeedbackPayload::*;

// The wire order of the members; JSON gives order no meaning, but the
// receiving side and the tests read the body as written.
constexpr std::array<std::pair<const char*, Member>, 7> kMembers{{
    {"category", &FeedbackPayload::category},
    {"message", &FeedbackPayload::message},
    {"email", &FeedbackPayload::email},
    {"appVersion", &FeedbackPayload::appVersion},
    {"osVersion", &FeedbackPayload::osVersion},
    {"arch", &FeedbackPayload::arch},
    {"app", &FeedbackPayload::app},
}};

} // namespace

FeedbackPayload FeedbackPayload::compose(FeedbackCategory category, QStringView message, QStringView email,
                                         bool includeSystemInfo, const FeedbackDiagnostics& diagnostics) {
    FeedbackPayload payload{QString::fromUtf8(rawValue(category)),
                            FeedbackClient::trimmed(message),
                            FeedbackClient::trimmed(email),
                            {},
                            {},
                            {},
                            QStringLiteral("Tallyfold")};
    // Without consent the version, system and architecture fields stay empty rather than being
    // dropped from the body.
    if (includeSystemInfo) {
        payload.appVersion = diagnostics.appVersion;
        payload.osVersion = diagnostics.osVersion;
        payload.arch = diagnostics.arch;
    }
    return payload;
}

QByteArray FeedbackPayload::toJson() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, member] : kMembers) {
        // ordered_json keeps insertion order, so the keys come out in kMembers order; toStdString
        // encodes each value as UTF-8.
        object[key] = (this->*member).toStdString();
    }
    const std::string text = object.dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<FeedbackPayload> FeedbackPayload::fromJson(QByteArrayView json) {
    // With exceptions turned off, malformed input yields a discarded value, which is not an
    // object, so the result is none instead of a throw.
    const nlohmann::json object = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (!object.is_object()) {
        return std::nullopt;
    }
    FeedbackPayload payload;
    for (const auto& [key, member] : kMembers) {
        const auto found = object.find(key);
        // A missing key or a non-string value such as a number or null rejects the whole body.
        // Empty strings are accepted, and keys outside kMembers are ignored.
        if (found == object.end() || !found->is_string()) {
            return std::nullopt;
        }
        const auto& text = found->get_ref<const std::string&>();
        payload.*member = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    return payload;
}

} // namespace tallyfold
