#pragma once

#include <QString>
#include <stdexcept>

namespace tallyfold {

// Why a feedback submission failed, with the text the form shows the user.
class FeedbackError : public std::runtime_error {
  public:
    // Refused by the server: the code is the HTTP status.
    static inline const QString feedbackDomain = QStringLiteral("com.tallyfold.feedback");
    // Failed on the way: the code is a QNetworkReply::NetworkError.
    static inline const QString networkDomain = QStringLiteral("QtNetwork");

    FeedbackError(QString domain, int code, QString description)
        : std::runtime_error(description.toStdString()), domain_(std::move(domain)), code_(code),
          description_(std::move(description)) {}

    const QString& domain() const { return domain_; }
    int code() const { return code_; }
    const QString& description() const { return description_; }

  private:
    QString domain_;
    int code_;
    QString description_;
};

} // namespace tallyfold
