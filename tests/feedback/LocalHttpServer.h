#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace tallyfold::testing {

// A request as it reached the server.
struct ReceivedRequest {
    QByteArray method;
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

// An HTTP server on 127.0.0.1 (an ephemeral port) that reads each request
// whole and then answers as told: a status line, nothing at all (the client
// times out), a dropped connection, or bytes that are not HTTP.
class LocalHttpServer : public QObject {
    Q_OBJECT
  public:
    enum class Answer { status, silence, drop, garbage };

    LocalHttpServer();
    QUrl url(const QString& path = QStringLiteral("/api/feedback")) const;

    void answerWithStatus(int status);
    void answerWith(Answer answer);
    // Holds every answer back until releaseHeldAnswers(); lets a test act
    // while a request is in flight.
    void holdAnswers(bool hold) { hold_ = hold; }
    void releaseHeldAnswers();

    const QList<ReceivedRequest>& requests() const { return requests_; }

  private:
    void accept();
    void read(QTcpSocket* socket);
    void respond(QTcpSocket* socket);

    QTcpServer server_;
    Answer answer_ = Answer::status;
    int status_ = 200;
    bool hold_ = false;
    QList<QPointer<QTcpSocket>> held_;
    QList<ReceivedRequest> requests_;
};

} // namespace tallyfold::testing
