#include "Feedback/TransferTimeout.h"

#include <QNetworkReply>

namespace tallyfold {

TransferTimeout::TransferTimeout(QNetworkReply& reply, std::chrono::milliseconds limit) {
    idle_.setSingleShot(true);
    idle_.setInterval(limit);
    // As Qt's own transfer timeout: the wait starts again with every bytes
    // sent or received, so a slow but steady transfer is not cut off.
    const auto restart = [this] {
        idle_.start();
    };
    QObject::connect(&reply, &QNetworkReply::uploadProgress, &idle_, restart);
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &idle_, restart);
    QObject::connect(&reply, &QNetworkReply::finished, &idle_, &QTimer::stop);
    QObject::connect(&idle_, &QTimer::timeout, &reply, [this, &reply] {
        expired_ = true;
        reply.abort();
    });
    idle_.start();
}

} // namespace tallyfold
