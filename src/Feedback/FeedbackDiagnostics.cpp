/*
 * Builds the anonymous facts a feedback message may carry and formats them as text. `current`
 * reads the system name and kernel release from `uname` on every call, and the build constants and
 * Qt's build architecture supply the rest. `osVersionText` keeps only the leading digit runs of
 * the release, using `leadingVersionNumbers`, so suffixes such as "-rc2" or "-18-amd64" never
 * show.
 */
#include "Feedback/FeedbackDiagnostics.h"

#include "Feedback/BuildInfo.h"

#include <QStringList>
#include <QSysInfo>
#include <array>
#include <sys/utsname.h>

namespace tallyfold {
namespace {

// The numbers at the start of a kernel release such as "6.1.0-18-amd64",
// read as plain integers so "6.01" prints as 6.1.
std::array<qulonglong, 3> leadingVersionNumbers(QStringView release) {
    // A slot stays 0 unless a digit run fills it. Parsing stops at the first non-digit or at a
    // number not followed by a dot: "6.1-rc2" reads 6, then 1, then stops at '-', giving {6, 1,
    // 0}.
    std::array<qulonglong, 3> numbers{0, 0, 0};
    qsizetype pos = 0;
    for (qulonglong& number : numbers) {
        const qsizetype start = pos;
        while (pos < release.size() && release[pos] >= u'0' && release[pos] <= u'9') {
            ++pos;
        }
        if (pos == start) {
            break;
        }
        bool ok = false;
        number = release.mid(start, pos - start).toULongLong(&ok);
        // toULongLong fails on a digit run too long for 64 bits, and that part then prints as 0
        // instead of aborting the parse.
        if (!ok) {
            number = 0;
        }
        if (pos >= release.size() || release[pos] != QLatin1Char('.')) {
            break;
        }
        ++pos;
    }
    return numbers;
}

} // namespace

QString FeedbackDiagnostics::summaryLine() const {
    return QStringLiteral("Tallyfold ") + appVersion + QStringLiteral(" \u00B7 ") + osVersion +
           QStringLiteral(" \u00B7 ") + arch;
}

FeedbackDiagnostics FeedbackDiagnostics::current() {
    QString systemName = QStringLiteral("Unknown");
    QString release;
    utsname names{};
    // When uname fails, the name stays "Unknown" and the release stays empty, which osVersionText
    // prints as "Unknown 0.0.0".
    if (uname(&names) == 0) {
        systemName = QString::fromLocal8Bit(names.sysname);
        release = QString::fromLocal8Bit(names.release);
    }
    return {appVersionText(QString::fromUtf8(build::shortVersion), QString::fromUtf8(build::buildNumber)),
            osVersionText(systemName, release), QSysInfo::buildCpuArchitecture()};
}

QString FeedbackDiagnostics::appVersionText(QStringView shortVersion, QStringView buildNumber) {
    // Empty build constants are replaced so the text always has the "short (build)" shape.
    const QString version = shortVersion.isEmpty() ? QStringLiteral("1.0.0") : shortVersion.toString();
    const QString build = buildNumber.isEmpty() ? QStringLiteral("1") : buildNumber.toString();
    return version + QStringLiteral(" (") + build + QLatin1Char(')');
}

QString FeedbackDiagnostics::osVersionText(QStringView systemName, QStringView release) {
    const auto [major, minor, patch] = leadingVersionNumbers(release);
    return systemName.toString() + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') +
           QString::number(minor) + QLatin1Char('.') + QString::number(patch);
}

} // namespace tallyfold
