#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

namespace vantrel::platform {

// At most one running program per user. The first instance listens on a local socket;
// a later one hands it its command line, which makes the first come to the front,
// and then ends.
class SingleInstanceGuard : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceGuard(const QString& key, QObject* parent = nullptr);

    // False when another instance runs and has received `arguments`: this start ends.
    // True otherwise: this process runs, listening for later starts when it can. A name
    // that something else holds (a file, a folder, no usable runtime folder) never
    // stops the program; it only runs without the guard.
    bool claim(const QStringList& arguments);

    // The socket's full path in the user's runtime folder, which only the user can
    // enter, so no other account can take the name first or listen on it. Empty when
    // the system offers no such folder.
    static QString defaultKey();

Q_SIGNALS:
    // Another start handed over its command line: the program's name, then the company
    // file it names, if any.
    void anotherStart(const QStringList& arguments);

private:
    void readHandOver();
    QString key_;
    QLocalServer server_;
};

} // namespace vantrel::platform
