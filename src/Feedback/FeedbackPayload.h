#pragma once

#include "Feedback/FeedbackCategory.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace tallyfold {

struct FeedbackDiagnostics;

// The body of one feedback submission: seven texts and nothing else, so none
// of the user's files, tables or results can ride along.
struct FeedbackPayload {
    QString category;
    QString message;
    QString email;
    QString appVersion;
    QString osVersion;
    QString arch;
    QString app;

    friend bool operator==(const FeedbackPayload&, const FeedbackPayload&) = default;

    // The payload for what the user typed: message and e-mail trimmed of white
    // space at both ends, the diagnostics or three empty texts, app "Tallyfold".
    static FeedbackPayload compose(FeedbackCategory category, QStringView message, QStringView email,
                                   bool includeSystemInfo, const FeedbackDiagnostics& diagnostics);

    // Compact JSON, members in declaration order, every value a string.
    QByteArray toJson() const;
    // None unless `json` is an object with all seven members as strings.
    static std::optional<FeedbackPayload> fromJson(QByteArrayView json);
};

} // namespace tallyfold
