/*
 * Tests for FeedbackCategory, FeedbackDiagnostics and FeedbackPayload, without any network. They
 * check the category list and exact title matching, the normalising of app and OS versions, and
 * the summary line. They also check the compact JSON body with seven string members in fixed order
 * and the trimming of message and email. Finally they check a JSON round trip of text that needs
 * escaping, and that decoding rejects a missing, null or non-string member but accepts the members
 * in any order.
 */
#include "Feedback/FeedbackCategory.h"
#include "Feedback/FeedbackDiagnostics.h"
#include "Feedback/FeedbackPayload.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace tallyfold;

namespace {

const FeedbackDiagnostics kDiagnostics{QStringLiteral("2.1 (57)"), QStringLiteral("Linux 6.1.0"),
                                       QStringLiteral("x86_64")};

} // namespace

class FeedbackPayloadTests : public QObject {
    Q_OBJECT

  private slots:
    void categoriesKeepTheirOrderAndTitles() {
        QStringList titles;
        // allCases yields the categories in declaration order, and the expected list fixes that
        // order.
        for (const FeedbackCategory category : allCases<FeedbackCategory>()) {
            titles << QString::fromUtf8(rawValue(category));
        }
        QCOMPARE(titles, QStringList({"Bug Report", "Feature Request", "CSV / Bank Format Request"}));
    }

    void aCategoryComesOnlyFromItsExactTitle_data() {
        QTest::addColumn<QString>("title");
        // -1 stands for no category, since the column is a plain int.
        QTest::addColumn<int>("expected"); // -1: none
        QTest::newRow("bug") << "Bug Report" << static_cast<int>(FeedbackCategory::bugReport);
        QTest::newRow("csv") << "CSV / Bank Format Request"
                             << static_cast<int>(FeedbackCategory::csvFormatRequest);
        QTest::newRow("case") << "bug report" << -1;
        QTest::newRow("inner blank") << "Bug  Report" << -1;
        QTest::newRow("outer blank") << " Feature Request" << -1;
        QTest::newRow("case name") << "featureRequest" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void aCategoryComesOnlyFromItsExactTitle() {
        QFETCH(QString, title);
        QFETCH(int, expected);
        // The QString is converted to UTF-8 text, because fromRawValue takes a std::string.
        const std::optional<FeedbackCategory> category = fromRawValue<FeedbackCategory>(title.toStdString());
        QCOMPARE(category ? static_cast<int>(*category) : -1, expected);
    }

    void appVersionFallsBackForMissingParts_data() {
        QTest::addColumn<QString>("shortVersion");
        QTest::addColumn<QString>("buildNumber");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << "2.1"
                              << "57"
                              << "2.1 (57)";
        // A missing version becomes 1.0.0 and a missing build becomes 1, each on its own.
        QTest::newRow("neither") << ""
                                 << ""
                                 << "1.0.0 (1)";
        QTest::newRow("no version") << ""
                                    << "57"
                                    << "1.0.0 (57)";
        QTest::newRow("no build") << "2.1"
                                  << ""
                                  << "2.1 (1)";
    }
    void appVersionFallsBackForMissingParts() {
        QFETCH(QString, shortVersion);
        QFETCH(QString, buildNumber);
        QFETCH(QString, expected);
        QCOMPARE(FeedbackDiagnostics::appVersionText(shortVersion, buildNumber), expected);
    }

    void osVersionAlwaysHasThreePlainNumbers_data() {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("expected");
        // Traced from the rows: the release stops at the first character that is neither a digit
        // nor a dot. Parts past the third are dropped, and missing ones become 0. Each part is
        // read as a number, so 01 becomes 1.
        QTest::newRow("distribution kernel") << "6.1.0-18-amd64"
                                             << "Linux 6.1.0";
        QTest::newRow("no patch") << "6.1"
                                  << "Linux 6.1.0";
        QTest::newRow("candidate") << "6.8-rc2"
                                   << "Linux 6.8.0";
        QTest::newRow("four parts") << "4.19.112.3"
                                    << "Linux 4.19.112";
        QTest::newRow("leading zeros") << "6.01.002"
                                       << "Linux 6.1.2";
        QTest::newRow("major only") << "5"
                                    << "Linux 5.0.0";
        QTest::newRow("no number") << "unknown"
                                   << "Linux 0.0.0";
        QTest::newRow("empty") << ""
                               << "Linux 0.0.0";
    }
    void osVersionAlwaysHasThreePlainNumbers() {
        QFETCH(QString, release);
        QFETCH(QString, expected);
        QCOMPARE(FeedbackDiagnostics::osVersionText(u"Linux", release), expected);
    }

    void currentDiagnosticsDescribeThisBuildAndSystem() {
        const FeedbackDiagnostics diagnostics = FeedbackDiagnostics::current();
        QCOMPARE(diagnostics.appVersion,
                 QStringLiteral(TALLYFOLD_SHORT_VERSION " (" TALLYFOLD_BUILD_NUMBER ")"));
        // Only the shape is checked, since the running kernel's numbers vary.
        QVERIFY2(QRegularExpression(QStringLiteral("^Linux \\d+\\.\\d+\\.\\d+$"))
                     .match(diagnostics.osVersion)
                     .hasMatch(),
                 qPrintable(diagnostics.osVersion));
#if defined(__x86_64__)
        QCOMPARE(diagnostics.arch, QStringLiteral("x86_64"));
#endif
        QVERIFY(!diagnostics.arch.isEmpty());
    }

    void summaryLineJoinsTheFactsWithMiddleDots() {
        QCOMPARE(kDiagnostics.summaryLine(),
                 QString::fromUtf8("Tallyfold 2.1 (57) \u00B7 Linux 6.1.0 \u00B7 x86_64"));
    }

    void theBodyHasExactlySevenStringMembersInOrder_data() {
        QTest::addColumn<bool>("includeSystemInfo");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("system info")
            << true
            << QByteArray(
                   R"json({"category":"Feature Request","message":"Add OFX","email":"me@example.com",)json"
                   R"json("appVersion":"2.1 (57)","osVersion":"Linux 6.1.0","arch":"x86_64","app":"Tallyfold"})json");
        // Without system info the three fields are still present as empty strings, and app stays
        // Tallyfold.
        QTest::newRow("no system info")
            << false
            << QByteArray(
                   R"json({"category":"Feature Request","message":"Add OFX","email":"me@example.com",)json"
                   R"json("appVersion":"","osVersion":"","arch":"","app":"Tallyfold"})json");
    }
    void theBodyHasExactlySevenStringMembersInOrder() {
        QFETCH(bool, includeSystemInfo);
        QFETCH(QByteArray, expected);
        const FeedbackPayload payload = FeedbackPayload::compose(
            FeedbackCategory::featureRequest, u"Add OFX", u"me@example.com", includeSystemInfo, kDiagnostics);
        QCOMPARE(payload.toJson(), expected);
    }

    void messageAndEmailLoseOnlyOuterWhiteSpace_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("sentMessage");
        QTest::addColumn<QString>("sentEmail");
        QTest::newRow("blanks and line breaks") << " \n\tfirst line\n\nsecond line \r\n"
                                                << "  me@example.com \n"
                                                << "first line\n\nsecond line"
                                                << "me@example.com";
        QTest::newRow("only blanks") << "   "
                                     << " \t "
                                     << ""
                                     << "";
        // Unicode white space such as the ideographic space, no-break space, line and paragraph
        // separators and next-line is trimmed as well.
        QTest::newRow("unicode white space") << QString::fromUtf8("\u3000\u00A0text\u2028\u0085\u2029")
                                             << QString::fromUtf8("\u2003a@b\u205F") << "text"
                                             << "a@b";
        // A zero-width space is not white space, so it stays at the front.
        QTest::newRow("zero width space is not white space")
            << QString::fromUtf8("\u200Btext") << "" << QString::fromUtf8("\u200Btext") << "";
    }
    void messageAndEmailLoseOnlyOuterWhiteSpace() {
        QFETCH(QString, message);
        QFETCH(QString, email);
        QFETCH(QString, sentMessage);
        QFETCH(QString, sentEmail);
        const FeedbackPayload payload =
            FeedbackPayload::compose(FeedbackCategory::bugReport, message, email, true, kDiagnostics);
        QCOMPARE(payload.message, sentMessage);
        QCOMPARE(payload.email, sentEmail);
    }

    void textThatNeedsEscapingSurvivesTheRoundTrip() {
        const FeedbackPayload payload =
            FeedbackPayload::compose(FeedbackCategory::csvFormatRequest,
                                     QString::fromUtf8("say \"hi\" \\ to Zürich\n\u00E9t\u00E9 \U0001F600"),
                                     u"x@y.z", false, kDiagnostics);
        const QByteArray json = payload.toJson();
        QVERIFY2(json.contains("\"message\":\"say \\\"hi\\\" \\\\ to Zürich\\nété 😀\""), json.constData());
        QCOMPARE(FeedbackPayload::fromJson(json), std::optional(payload));
    }

    void decodingNeedsAllSevenMembersAsStrings_data() {
        QTest::addColumn<QByteArray>("json");
        // The email is empty here but still present as a string member, so this base object
        // decodes.
        const QByteArray whole =
            FeedbackPayload::compose(FeedbackCategory::bugReport, u"hello there", u"", true, kDiagnostics)
                .toJson();
        // Each of the seven keys yields three rows: removed, set to null, and set to a number;
        // insert replaces the value it set before.
        for (const char* key : {"category", "message", "email", "appVersion", "osVersion", "arch", "app"}) {
            QJsonDocument document = QJsonDocument::fromJson(whole);
            QJsonObject object = document.object();
            object.remove(QLatin1String(key));
            QTest::addRow("without %s", key) << QJsonDocument(object).toJson(QJsonDocument::Compact);
            object.insert(QLatin1String(key), QJsonValue::Null);
            QTest::addRow("%s null", key) << QJsonDocument(object).toJson(QJsonDocument::Compact);
            object.insert(QLatin1String(key), 5);
            QTest::addRow("%s a number", key) << QJsonDocument(object).toJson(QJsonDocument::Compact);
        }
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("not json") << QByteArray("{\"category\":");
        // An empty input, a top-level array and cut-off JSON must all be rejected.
        QTest::newRow("empty") << QByteArray();
    }
    void decodingNeedsAllSevenMembersAsStrings() {
        QFETCH(QByteArray, json);
        QVERIFY(!FeedbackPayload::fromJson(json));
    }

    void decodingIgnoresMemberOrder() {
        const QByteArray json =
            R"json({"app":"Tallyfold","arch":"","osVersion":"","appVersion":"","email":"",)json"
            R"json("message":"hello there","category":"Bug Report"})json";
        // includeSystemInfo is false so that the three system members are empty, matching the JSON
        // above.
        const FeedbackPayload expected =
            FeedbackPayload::compose(FeedbackCategory::bugReport, u"hello there", u"", false, kDiagnostics);
        QCOMPARE(FeedbackPayload::fromJson(json), std::optional(expected));
    }
};

QTEST_GUILESS_MAIN(FeedbackPayloadTests)
#include "FeedbackPayloadTests.moc"
