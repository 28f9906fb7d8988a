#pragma once

#include "Feedback/FeedbackCategory.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <chrono>
#include <optional>

class QNetworkAccessManager;

namespace tallyfold {

struct FeedbackDiagnostics;
struct FeedbackPayload;

// Sends feedback to the project's endpoint and composes the prefilled mail
// link offered instead. The endpoint and the support mailbox are fixed when
// the program is built; tests hand the client an endpoint of their own.
class FeedbackClient {
  public:
    static constexpr int minimumMessageLength = 5;
    static constexpr std::chrono::milliseconds defaultTimeout{10'000};

    static QUrl endpointURL();
    static QString supportEmail();

    explicit FeedbackClient(QUrl endpoint = endpointURL(),
                            std::chrono::milliseconds timeout = defaultTimeout);

    // Posts the payload as JSON through `session`; finishes normally on an
    // HTTP status of 200 to 299 and throws FeedbackError otherwise (a refused
    // status, a transport failure, no bytes moved for `timeout`, an answer
    // that is not HTTP).
    // Whoever awaits it must keep this client alive until it finishes.
    QCoro::Task<> submit(FeedbackPayload payload, QNetworkAccessManager& session) const;

    // The one network session of the process, created on first use on the
    // main thread and owned by the application object.
    static QNetworkAccessManager& sharedSession();

    // The text without Unicode white space and line breaks at either end.
    static QString trimmed(QStringView text);
    // At least five user-perceived characters once trimmed.
    static bool isMessageValid(QStringView message);

    // "[Tallyfold] " and the category's title: the mail link's subject.
    static QString mailSubject(FeedbackCategory category);
    // mailto:<support>?subject=…&body=… with both values percent-encoded
    // outside RFC 3986's unreserved characters; none when no URL can be formed.
    static std::optional<QUrl> mailtoURL(FeedbackCategory category, QStringView message, QStringView email,
                                         bool includeSystemInfo, const FeedbackDiagnostics& diagnostics);

  private:
    QUrl endpoint_;
    std::chrono::milliseconds timeout_;
};

} // namespace tallyfold
