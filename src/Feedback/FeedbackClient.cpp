#include "Feedback/FeedbackClient.h"

#include "Feedback/BuildInfo.h"
#include "Feedback/FeedbackDiagnostics.h"
#include "Feedback/FeedbackError.h"
#include "Feedback/FeedbackPayload.h"
#include "Feedback/TransferTimeout.h"
#include "Models/UnicodeText.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringList>
#include <memory>

namespace tallyfold {
namespace {

struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Fails unless the finished reply carries an HTTP status of 200 to 299. The
// status comes first: Qt also flags 4xx and 5xx answers as errors, but the
// user is told the status. A reply cut off by the timeout reads as a
// cancellation in Qt, so the timeout is told before Qt's error. Bytes that are
// not HTTP at all reach us as Qt's transport error (it reads them as a closed
// connection).
void throwUnlessAccepted(const QNetworkReply& reply, bool timedOut) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299)) {
        const int code = status.toInt();
        throw FeedbackError(
            FeedbackError::feedbackDomain, code,
            QCoreApplication::translate("FeedbackClient", "Server returned HTTP %1.").arg(code));
    }
    if (timedOut) {
        throw FeedbackError(FeedbackError::networkDomain, QNetworkReply::TimeoutError,
                            QCoreApplication::translate("FeedbackClient", "The request timed out."));
    }
    if (reply.error() != QNetworkReply::NoError) {
        throw FeedbackError(FeedbackError::networkDomain, reply.error(), reply.errorString());
    }
    if (!status.isValid()) {
        throw FeedbackError(FeedbackError::networkDomain, QNetworkReply::ProtocolFailure,
                            QCoreApplication::translate("FeedbackClient",
                                                        "The server did not answer with an HTTP response."));
    }
}

QString mailBody(QStringView message, QStringView email, bool includeSystemInfo,
                 const FeedbackDiagnostics& diagnostics) {
    QStringList lines;
    if (const QString text = FeedbackClient::trimmed(message); !text.isEmpty()) {
        lines << text << QString();
    }
    if (const QString address = FeedbackClient::trimmed(email); !address.isEmpty()) {
        lines << QStringLiteral("Reply-To: ") + address;
    }
    if (includeSystemInfo) {
        lines << QStringLiteral("---") << QStringLiteral("App: Tallyfold ") + diagnostics.appVersion
              << QStringLiteral("OS: ") + diagnostics.osVersion
              << QStringLiteral("Arch: ") + diagnostics.arch;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QUrl FeedbackClient::endpointURL() {
    static const QUrl endpoint(QString::fromUtf8(build::feedbackEndpoint), QUrl::StrictMode);
    return endpoint;
}

QString FeedbackClient::supportEmail() {
    return QString::fromUtf8(build::supportEmail);
}

FeedbackClient::FeedbackClient(QUrl endpoint, std::chrono::milliseconds timeout)
    : endpoint_(std::move(endpoint)), timeout_(timeout) {}

QCoro::Task<> FeedbackClient::submit(FeedbackPayload payload, QNetworkAccessManager& session) const {
    // Nothing of the client is read after the request is sent, so the client
    // may go away while the answer is awaited.
    QNetworkRequest request(endpoint_);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json"));
    const QByteArray body = payload.toJson();
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(session.post(request, body));
    // Our own timeout instead of the request's transfer timeout, which Qt
    // would report as a cancellation.
    const TransferTimeout timeout(*reply, timeout_);
    co_await reply.get();
    throwUnlessAccepted(*reply, timeout.expired());
}

QNetworkAccessManager& FeedbackClient::sharedSession() {
    static QPointer<QNetworkAccessManager> session;
    if (session.isNull()) {
        session = new QNetworkAccessManager(QCoreApplication::instance());
    }
    return *session;
}

QString FeedbackClient::trimmed(QStringView text) {
    // QChar::isSpace is Unicode's White_Space: blanks, tabs, line feeds and
    // the other line breaks (U+0085, U+2028, U+2029), U+00A0, U+3000.
    return text.trimmed().toString();
}

bool FeedbackClient::isMessageValid(QStringView message) {
    const QByteArray text = trimmed(message).toUtf8();
    return unicode::graphemes(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))
               .size() >= static_cast<std::size_t>(minimumMessageLength);
}

QString FeedbackClient::mailSubject(FeedbackCategory category) {
    return QStringLiteral("[Tallyfold] ") + QString::fromUtf8(rawValue(category));
}

std::optional<QUrl> FeedbackClient::mailtoURL(FeedbackCategory category, QStringView message,
                                              QStringView email, bool includeSystemInfo,
                                              const FeedbackDiagnostics& diagnostics) {
    const QString subject = mailSubject(category);
    const QString body = mailBody(message, email, includeSystemInfo, diagnostics);
    // Query values keep only RFC 3986's unreserved characters; everything else
    // is written as the percent-encoded bytes of its UTF-8 form (a blank as
    // %20, never "+"), so "&", "=", "+" and "#" cannot split the link.
    const QByteArray encoded = QByteArrayLiteral("mailto:") +
                               QUrl::toPercentEncoding(supportEmail(), QByteArrayLiteral("@")) +
                               QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(subject) +
                               QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(body);
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

} // namespace tallyfold
