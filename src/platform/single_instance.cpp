#include "platform/single_instance.h"

#include <QDataStream>
#include <QDir>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace vantrel::platform {

SingleInstanceGuard::SingleInstanceGuard(const QString& key, QObject* parent)
    : QObject(parent), key_(key) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceGuard::readHandOver);
}

QString SingleInstanceGuard::defaultKey() {
    // A bare name would put the socket in the shared temporary folder, where any local
    // account can create it before us.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QStringLiteral("vantrel3"));
}

bool SingleInstanceGuard::claim(const QStringList& arguments) {
    if (key_.isEmpty())
        return true; // nowhere private to listen: run without the guard
    QLocalSocket probe;
    probe.connectToServer(key_);
    if (probe.waitForConnected(500)) {
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out << arguments;
        probe.write(message);
        probe.waitForBytesWritten(1000);
        probe.disconnectFromServer();
        return false;
    }
    // Nobody answered: a socket left by a crashed run is removed before listening. When
    // the name stays taken all the same, the program runs unguarded rather than not at all.
    QLocalServer::removeServer(key_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(key_);
    return true;
}

void SingleInstanceGuard::readHandOver() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        QPointer<QLocalSocket> guarded(socket);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, guarded] {
            if (!guarded)
                return;
            QDataStream in(guarded->readAll());
            QStringList arguments;
            in >> arguments;
            Q_EMIT anotherStart(arguments);
        });
    }
}

} // namespace vantrel::platform
