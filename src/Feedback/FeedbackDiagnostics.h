#pragma once

#include <QString>
#include <QStringView>

namespace tallyfold {

// The anonymous facts about the running program that a feedback message may
// carry: nothing about the user or their files.
struct FeedbackDiagnostics {
    QString appVersion; // "0.1.0 (1)": short version and build number
    QString osVersion;  // "Linux 6.1.0": system name and kernel version
    QString arch;       // "x86_64": the architecture the program was built for

    friend bool operator==(const FeedbackDiagnostics&, const FeedbackDiagnostics&) = default;

    // "Tallyfold 0.1.0 (1) · Linux 6.1.0 · x86_64"
    QString summaryLine() const;

    // Read afresh at each call.
    static FeedbackDiagnostics current();

    // "short (build)", with "1.0.0" and "1" standing in for empty parts.
    static QString appVersionText(QStringView shortVersion, QStringView buildNumber);
    // The system name and the leading major.minor.patch of its release, the
    // missing parts as 0: ("Linux", "6.1-rc2") gives "Linux 6.1.0".
    static QString osVersionText(QStringView systemName, QStringView release);
};

} // namespace tallyfold
