/*
 * Tests for FeedbackClient, run with QtTest against a local HTTP server or a fake session.
 * submitInto runs one submission as a coroutine and records its FeedbackError, if any, and a done
 * flag in an Outcome. submitAndWait starts it on the shared session and spins the event loop until
 * done. The tests cover the built-in endpoint, the five-character rule for messages, the mailto
 * link and the JSON POST body and headers. They also cover which statuses count as success, how
 * transport failures, timeouts and cancellations are reported, a reply that is not HTTP, and
 * endpoints that are not usable URLs.
 */
#include "Feedback/FeedbackClient.h"
#include "Feedback/FeedbackDiagnostics.h"
#include "Feedback/FeedbackError.h"
#include "Feedback/FeedbackPayload.h"
#include "LocalHttpServer.h"

#include <QNetworkReply>
#include <QTest>
#include <QUrlQuery>

using namespace tallyfold;
using namespace std::chrono_literals;
using testing::LocalHttpServer;

namespace {

const FeedbackDiagnostics kDiagnostics{QStringLiteral("2.1 (57)"), QStringLiteral("Linux 6.1.0"),
                                       QStringLiteral("x86_64")};

struct Outcome {
    // Set only when the coroutine has run to its end, whether it succeeded or failed.
    bool done = false;
    std::optional<FeedbackError> error;
};

// Client and payload are taken by value so they live in the coroutine frame across suspension;
// session and outcome are references and must outlive it, which each caller ensures by waiting on
// done.
QCoro::Task<> submitInto(FeedbackClient client, FeedbackPayload payload, QNetworkAccessManager& session,
                         Outcome& outcome) {
    try {
        co_await client.submit(std::move(payload), session);
    } catch (const FeedbackError& error) {
        // Only FeedbackError is recorded; done is set after both the success and the failure path.
        outcome.error = error;
    }
    outcome.done = true;
}

// The failure of one submission, none when it succeeded.
std::optional<FeedbackError> submitAndWait(const FeedbackClient& client, const FeedbackPayload& payload) {
    Outcome outcome;
    submitInto(client, payload, FeedbackClient::sharedSession(), outcome);
    // Spins the event loop for up to 20 seconds; a submission that never finishes ends the whole
    // run through qFatal instead of leaving dangling references.
    if (!QTest::qWaitFor([&] { return outcome.done; }, 20000)) {
        qFatal("the submission never finished");
    }
    return outcome.error;
}

// A reply that finishes cleanly without being an HTTP answer, as a session
// for another kind of address would give.
class NonHttpReply : public QNetworkReply {
  public:
    // Marks itself finished at once but emits finished through a queued call, so the signal
    // arrives after the client has connected to it; no HTTP status attribute is ever set.
    explicit NonHttpReply(QObject* parent) : QNetworkReply(parent) {
        setOpenMode(QIODevice::ReadOnly);
        setFinished(true);
        QMetaObject::invokeMethod(this, &QNetworkReply::finished, Qt::QueuedConnection);
    }
    void abort() override {}

  protected:
    // Returning -1 tells QIODevice that there is nothing to read.
    qint64 readData(char*, qint64) override { return -1; }
};

class NonHttpSession : public QNetworkAccessManager {
  protected:
    // Every request, whatever its address, gets a NonHttpReply, so nothing goes over the network.
    QNetworkReply* createRequest(Operation, const QNetworkRequest&, QIODevice*) override {
        return new NonHttpReply(this);
    }
};

FeedbackPayload samplePayload(bool includeSystemInfo = true) {
    return FeedbackPayload::compose(FeedbackCategory::bugReport, u"The import stalls", u"me@example.com",
                                    includeSystemInfo, kDiagnostics);
}

} // namespace

class FeedbackClientTests : public QObject {
    Q_OBJECT

  private slots:
    void theBuiltInEndpointIsAnHttpsFeedbackAddress() {
        const QUrl endpoint = FeedbackClient::endpointURL();
        QVERIFY(endpoint.isValid());
        QCOMPARE(endpoint.scheme(), QStringLiteral("https"));
        QVERIFY(!endpoint.host().isEmpty());
        QCOMPARE(endpoint.path(), QStringLiteral("/api/feedback"));
        QVERIFY(FeedbackClient::supportEmail().contains(QLatin1Char('@')));
    }

    void aMessageNeedsFiveUserPerceivedCharacters_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four letters") << "abcd" << false;
        // Blanks at both ends, including the Unicode ones in the next row, are trimmed before
        // counting.
        QTest::newRow("four letters in blanks") << " \n abcd \t\n " << false;
        QTest::newRow("four letters in wide blanks") << QString::fromUtf8("\u3000abcd\u2028\u00A0") << false;
        QTest::newRow("five letters") << "abcde" << true;
        QTest::newRow("five letters in blanks") << "\n  abcde  \n" << true;
        QTest::newRow("inner blank counts") << "ab cd" << true;
        QTest::newRow("only blanks") << "          " << false;
        // Letters with two combining marks each: fifteen code points, five characters.
        QTest::newRow("five combined characters")
            << QString::fromUtf8("a\u0301\u0323e\u0301\u0323i\u0301\u0323o\u0301\u0323u\u0301\u0323") << true;
        QTest::newRow("four combined characters")
            << QString::fromUtf8("a\u0301\u0323e\u0301\u0323i\u0301\u0323o\u0301\u0323") << false;
        QTest::newRow("five emoji") << QString::fromUtf8("😀😃😄😁😆") << true;
        // Each family is three people joined by zero-width joiners and counts as one character, so
        // four families are too few.
        QTest::newRow("four family emoji")
            << QString::fromUtf8("👨\u200D👩\u200D👧👨\u200D👩\u200D👧👨\u200D👩\u200D👧👨\u200D👩\u200D👧") << false;
        // Each flag is a pair of regional indicators and counts as one character.
        QTest::newRow("four flags") << QString::fromUtf8("🇩🇪🇫🇷🇯🇵🇺🇸") << false;
    }
    void aMessageNeedsFiveUserPerceivedCharacters() {
        QFETCH(QString, message);
        QFETCH(bool, valid);
        QCOMPARE(FeedbackClient::isMessageValid(message), valid);
    }

    void theMailLinkCarriesSubjectAndBodyEncoded_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("includeSystemInfo");
        QTest::addColumn<QByteArray>("encodedBody");
        const QString message =
            QString::fromUtf8("  Fish & chips = 5+3 #1 at 100%\ncost \u20AC2, na\u00EFve \n");
        const QString email = QStringLiteral(" me+tag@example.com ");
        const QByteArray text =
            "Fish%20%26%20chips%20%3D%205%2B3%20%231%20at%20100%25%0Acost%20%E2%82%AC2%2C%20na%C3%AFve";
        const QByteArray replyTo = "Reply-To%3A%20me%2Btag%40example.com";
        const QByteArray system =
            "---%0AApp%3A%20Tallyfold%202.1%20%2857%29%0AOS%3A%20Linux%206.1.0%0AArch%3A%20x86_64";
        // Traced from the rows: the trimmed message is followed by one line break, then an empty
        // line if more follows. Reply-To and the system block are joined by a single line break.
        // Fields that are only blanks count as absent, and absent fields give an empty body.
        QTest::newRow("nothing") << ""
                                 << "" << false << QByteArray();
        QTest::newRow("blanks only") << " \n "
                                     << "  " << false << QByteArray();
        QTest::newRow("system info") << ""
                                     << "" << true << system;
        QTest::newRow("email") << "" << email << false << replyTo;
        QTest::newRow("email and system info") << "" << email << true << replyTo + "%0A" + system;
        QTest::newRow("message") << message << "" << false << text + "%0A";
        QTest::newRow("message and system info") << message << "" << true << text + "%0A%0A" + system;
        QTest::newRow("message and email") << message << email << false << text + "%0A%0A" + replyTo;
        QTest::newRow("all three") << message << email << true << text + "%0A%0A" + replyTo + "%0A" + system;
    }
    void theMailLinkCarriesSubjectAndBodyEncoded() {
        QFETCH(QString, message);
        QFETCH(QString, email);
        QFETCH(bool, includeSystemInfo);
        QFETCH(QByteArray, encodedBody);
        const std::optional<QUrl> url = FeedbackClient::mailtoURL(FeedbackCategory::csvFormatRequest, message,
                                                                  email, includeSystemInfo, kDiagnostics);
        QVERIFY(url);
        QCOMPARE(url->scheme(), QStringLiteral("mailto"));
        QCOMPARE(url->path(), FeedbackClient::supportEmail());
        // Characters such as &, =, + and % are percent-encoded, so they cannot split or alter the
        // query.
        QCOMPARE(url->query(QUrl::FullyEncoded).toLatin1(),
                 "subject=%5BTallyfold%5D%20CSV%20%2F%20Bank%20Format%20Request&body=" + encodedBody);
        // What the mail client decodes: the subject whole and the body as composed.
        const QUrlQuery query(*url);
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("[Tallyfold] CSV / Bank Format Request"));
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded).toUtf8(),
                 QByteArray::fromPercentEncoding(encodedBody));
    }

    void theRequestIsAJsonPostOfThePayload_data() {
        QTest::addColumn<bool>("includeSystemInfo");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("system info")
            << true
            << QByteArray(R"json({"category":"Bug Report","message":"The import stalls",)json"
                          R"json("email":"me@example.com","appVersion":"2.1 (57)",)json"
                          R"json("osVersion":"Linux 6.1.0","arch":"x86_64","app":"Tallyfold"})json");
        QTest::newRow("no system info")
            << false
            << QByteArray(R"json({"category":"Bug Report","message":"The import stalls",)json"
                          R"json("email":"me@example.com","appVersion":"","osVersion":"",)json"
                          R"json("arch":"","app":"Tallyfold"})json");
    }
    void theRequestIsAJsonPostOfThePayload() {
        QFETCH(bool, includeSystemInfo);
        QFETCH(QByteArray, body);
        LocalHttpServer server;
        // A success yields no error, so the optional must be empty.
        QVERIFY(!submitAndWait(FeedbackClient(server.url()), samplePayload(includeSystemInfo)));
        // Exactly one request reached the server for a 2xx answer.
        QCOMPARE(server.requests().size(), 1);
        const testing::ReceivedRequest& request = server.requests().front();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/api/feedback"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(request.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(request.body, body);
    }

    void onlyA2xxStatusIsSuccess_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure"); // empty: success
        QTest::newRow("200") << 200 << "";
        QTest::newRow("201") << 201 << "";
        QTest::newRow("299") << 299 << "";
        // 299 succeeds and 300 fails, so the success range ends at the top of the 2xx block.
        QTest::newRow("300") << 300 << "Server returned HTTP 300.";
        QTest::newRow("404") << 404 << "Server returned HTTP 404.";
        QTest::newRow("500") << 500 << "Server returned HTTP 500.";
        QTest::newRow("503") << 503 << "Server returned HTTP 503.";
    }
    void onlyA2xxStatusIsSuccess() {
        QFETCH(int, status);
        QFETCH(QString, failure);
        LocalHttpServer server;
        server.answerWithStatus(status);
        const std::optional<FeedbackError> error =
            submitAndWait(FeedbackClient(server.url()), samplePayload());
        if (failure.isEmpty()) {
            QVERIFY2(!error, error ? qPrintable(error->description()) : "");
            return;
        }
        QVERIFY(error);
        QCOMPARE(error->domain(), QStringLiteral("com.tallyfold.feedback"));
        // For a status failure the error code is the HTTP status itself.
        QCOMPARE(error->code(), status);
        QCOMPARE(error->description(), failure);
    }

    // Qt sends the request again after a connection that closed without an
    // answer, so the server may see it more than once.
    void transportFailuresPassOnQtsDescription_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("dropped connection")
            << static_cast<int>(LocalHttpServer::Answer::drop)
            << static_cast<int>(QNetworkReply::RemoteHostClosedError) << "Connection closed";
        // Bytes that are not HTTP are reported the same way as a dropped connection.
        QTest::newRow("bytes that are not HTTP")
            << static_cast<int>(LocalHttpServer::Answer::garbage)
            << static_cast<int>(QNetworkReply::RemoteHostClosedError) << "Connection closed";
    }
    void transportFailuresPassOnQtsDescription() {
        QFETCH(int, answer);
        QFETCH(int, code);
        QFETCH(QString, description);
        LocalHttpServer server;
        server.answerWith(static_cast<LocalHttpServer::Answer>(answer));
        const std::optional<FeedbackError> error =
            submitAndWait(FeedbackClient(server.url(), 300ms), samplePayload());
        QVERIFY(error);
        QCOMPARE(error->domain(), FeedbackError::networkDomain);
        QCOMPARE(error->code(), code);
        QCOMPARE(error->description(), description);
        QVERIFY(!server.requests().isEmpty());
    }

    // Qt reports its own transfer timeout as a cancellation; the client tells
    // a request cut off by its timeout from one cancelled otherwise.
    void aTimeoutIsToldFromOtherCancellations_data() {
        QTest::addColumn<bool>("cancelledOtherwise");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("slower than the timeout")
            << false << static_cast<int>(QNetworkReply::TimeoutError) << "The request timed out.";
        QTest::newRow("aborted while waiting")
            << true << static_cast<int>(QNetworkReply::OperationCanceledError) << "Operation canceled";
    }
    void aTimeoutIsToldFromOtherCancellations() {
        QFETCH(bool, cancelledOtherwise);
        QFETCH(int, code);
        QFETCH(QString, description);
        LocalHttpServer server;
        server.answerWith(LocalHttpServer::Answer::silence);
        QNetworkAccessManager session;
        Outcome outcome;
        // When cancelling by hand, the default timeout is long enough for the abort to come first;
        // otherwise the 300 ms timeout runs out while the silent server holds the request.
        submitInto(FeedbackClient(server.url(), cancelledOtherwise ? FeedbackClient::defaultTimeout : 300ms),
                   samplePayload(), session, outcome);
        if (cancelledOtherwise) {
            // Waiting for the server to record the request ensures the reply exists before
            // aborting.
            QVERIFY(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 20000));
            // The search finds the reply because it is a child of the session that created it.
            for (QNetworkReply* reply : session.findChildren<QNetworkReply*>()) {
                reply->abort();
            }
        }
        QVERIFY(QTest::qWaitFor([&] { return outcome.done; }, 20000));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->domain(), FeedbackError::networkDomain);
        QCOMPARE(outcome.error->code(), code);
        QCOMPARE(outcome.error->description(), description);
    }

    void anAnswerWithoutHttpStatusIsABadServerResponse() {
        NonHttpSession session;
        Outcome outcome;
        // The .invalid host is never resolved, since NonHttpSession answers every request itself.
        submitInto(FeedbackClient(QUrl(QStringLiteral("https://feedback.invalid/api/feedback"))),
                   samplePayload(), session, outcome);
        QVERIFY(QTest::qWaitFor([&] { return outcome.done; }, 20000));
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->description(),
                 QStringLiteral("The server did not answer with an HTTP response."));
    }

    void anEndpointThatIsNoUrlFailsLikeAnyOtherError_data() {
        QTest::addColumn<QUrl>("endpoint");
        QTest::newRow("empty") << QUrl();
        // In StrictMode, a space in the host and a port above 65535 make the URL invalid.
        QTest::newRow("not a url") << QUrl(QStringLiteral("http://exa mple.com:99999/api"), QUrl::StrictMode);
        QTest::newRow("no network scheme") << QUrl(QStringLiteral("feedback:/api/feedback"));
    }
    void anEndpointThatIsNoUrlFailsLikeAnyOtherError() {
        QFETCH(QUrl, endpoint);
        const std::optional<FeedbackError> error = submitAndWait(FeedbackClient(endpoint), samplePayload());
        QVERIFY(error);
        // Any non-empty description passes; each kind of bad endpoint may word it differently.
        QVERIFY(!error->description().isEmpty());
    }
};

// A QCoreApplication without GUI still provides the event loop that the network replies and
// coroutines need.
QTEST_GUILESS_MAIN(FeedbackClientTests)
#include "FeedbackClientTests.moc"
