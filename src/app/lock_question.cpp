/*
 * Builds the question by joining message pieces in a fixed order: who opened the file, then the
 * host and the local date and time when the lock gives them, then the choice naming the lock file.
 */
#include "app/lock_question.h"

#include "app/messages.h"

#include <QFileInfo>

namespace vantrel::app {

QString lockedQuestion(const db::LockHolder& holder, const QString& databasePath) {
    QString text = messages::lockedOpenedBy;
    // A lock without a user name reads as held by a program.
    text +=
        holder.user.isEmpty() ? messages::lockedByProgram : messages::lockedByUser.arg(holder.user);
    if (!holder.host.isEmpty())
        text += messages::lockedOnHost.arg(holder.host);
    if (holder.since.isValid()) {
        const QDateTime local = holder.since.toLocalTime();
        text += messages::lockedSince.arg(local.toString(QStringLiteral("dd/MM/yyyy")),
                                          local.toString(QStringLiteral("HH:mm")));
    }
    return text + messages::lockedChoice.arg(
                      QFileInfo(db::FileLock::lockPathFor(databasePath)).fileName());
}

} // namespace vantrel::app
