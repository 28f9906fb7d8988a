/*
 * Runs a loopback HTTP server for tests. accept gives each new socket a byte buffer kept in a
 * dynamic property. read appends arriving bytes to it and asks completeRequest whether a whole
 * request has arrived; only then is the request recorded and either answered or parked. respond
 * writes whichever answer is set when it runs, so a held socket gets the answer in force when
 * releaseHeldAnswers is called.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QList>
#include <optional>
#include <utility>

namespace tallyfold::testing {
namespace {

// The request in `bytes` once its head and its Content-Length bytes of body
// have all arrived; none before.
std::optional<ReceivedRequest> completeRequest(const QByteArray& bytes) {
    // The head ends at the first blank line; until one arrives the head is still incomplete.
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return std::nullopt;
    }
    // Splitting on '\n' leaves a '\r' at the end of each line, which trimmed() removes.
    const QList<QByteArray> lines = bytes.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    ReceivedRequest request;
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Lines with no colon, or a colon first, are skipped; a repeated name keeps its last value
        // because insert replaces.
        if (colon > 0) {
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
        }
    }
    // A missing or unparsable Content-Length counts as 0. If the head ends at 100, the body starts
    // at 104, so Content-Length 10 needs at least 114 bytes.
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    if (bytes.size() - headEnd - 4 < length) {
        return std::nullopt;
    }
    request.body = bytes.mid(headEnd + 4, length);
    return request;
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    connect(&server_, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    // Port 0 lets the system pick a free port, which url() reads back.
    server_.listen(QHostAddress::LocalHost, 0);
}

QUrl LocalHttpServer::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LocalHttpServer::answerWithStatus(int status) {
    answer_ = Answer::status;
    status_ = status;
}

void LocalHttpServer::answerWith(Answer answer) {
    answer_ = answer;
}

void LocalHttpServer::releaseHeldAnswers() {
    hold_ = false;
    // std::exchange empties held_ first; QPointers of sockets already deleted after a disconnect
    // are null and skipped.
    for (const QPointer<QTcpSocket>& socket : std::exchange(held_, {})) {
        if (socket) {
            respond(socket);
        }
    }
}

void LocalHttpServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Parented so sockets that never disconnect are destroyed with the server.
        socket->setParent(this);
        socket->setProperty("received", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::read(QTcpSocket* socket) {
    // readyRead may bring a partial request, so bytes build up in the property until
    // completeRequest succeeds.
    const QByteArray bytes = socket->property("received").toByteArray() + socket->readAll();
    socket->setProperty("received", bytes);
    const std::optional<ReceivedRequest> request = completeRequest(bytes);
    if (!request) {
        return;
    }
    // Recorded before any answer, so a test can inspect a held request.
    requests_.append(*request);
    if (hold_) {
        held_.append(socket);
    } else {
        respond(socket);
    }
}

void LocalHttpServer::respond(QTcpSocket* socket) {
    switch (answer_) {
    case Answer::status:
        // A fixed 2-byte "{}" body; disconnectFromHost closes once the write has gone out.
        socket->write("HTTP/1.1 " + QByteArray::number(status_) +
                      " Answer\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
                      "Connection: close\r\n\r\n{}");
        socket->disconnectFromHost();
        break;
    case Answer::silence:
        // Leaves the socket open and unanswered; the client waits for its own timeout.
        break;
    case Answer::drop:
        // Resets at once, discarding anything unsent.
        socket->abort();
        break;
    case Answer::garbage:
        socket->write("SMTP? this is not what you asked for\r\n\r\nat all\r\n");
        socket->disconnectFromHost();
        break;
    }
}

} // namespace tallyfold::testing
