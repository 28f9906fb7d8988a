#pragma once

#include <QTimer>
#include <chrono>

class QNetworkReply;

namespace tallyfold {

// Aborts a reply that has moved no bytes either way for `limit`, and remembers
// that it did. Qt reports every abort, its own transfer timeout included, as a
// plain cancellation; only this flag tells the user that the server was too
// slow rather than that they cancelled. Lives no longer than the reply.
class TransferTimeout {
  public:
    TransferTimeout(QNetworkReply& reply, std::chrono::milliseconds limit);
    bool expired() const { return expired_; }

  private:
    QTimer idle_;
    bool expired_ = false;
};

} // namespace tallyfold
