// The lock beside a company file: taken by the program that writes, answered with its
// holder to a second one, taken over from a program that crashed, refused by a folder
// that cannot be written.
#include "db/file_lock.h"
#include "support/other_programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

using vantrel::db::FileLock;
using Outcome = vantrel::db::FileLock::Outcome;

namespace {

qint64 lockPid(const QString& lockPath) {
    qint64 pid = 0;
    QString host;
    QString application;
    QLockFile(lockPath).getLockInfo(&pid, &host, &application);
    return pid;
}

} // namespace

class FileLockTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString database;

private Q_SLOTS:
    void init() {
        database = dir.filePath(QStringLiteral("Dupont.vtdb"));
        QFile file(database);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void lockLiesBesideTheFileUnderItsWholeName() {
        QCOMPARE(FileLock::lockPathFor(database), dir.filePath(QStringLiteral("Dupont.vtdb.lock")));
        // Two names of one file share one lock.
        const QString link = dir.filePath(QStringLiteral("raccourci.vtdb"));
        QVERIFY(QFile::link(database, link));
        QCOMPARE(FileLock::lockPathFor(link), FileLock::lockPathFor(database));
        QFile::remove(link);
    }

    void secondHolderIsToldWhoHoldsTheFile() {
        const QString lockPath = FileLock::lockPathFor(database);
        FileLock first;
        QCOMPARE(first.take(database), Outcome::Taken);
        QVERIFY(first.held());
        QCOMPARE(lockPid(lockPath), QCoreApplication::applicationPid());

        FileLock second;
        QCOMPARE(second.take(database), Outcome::HeldElsewhere);
        QVERIFY(!second.held());
        QCOMPARE(second.holder().pid, QCoreApplication::applicationPid());
        QCOMPARE(second.holder().host, QSysInfo::machineHostName());
        QCOMPARE(second.holder().user, QFileInfo(lockPath).owner());
        QVERIFY(!second.holder().user.isEmpty());
        QVERIFY(qAbs(second.holder().since.secsTo(QDateTime::currentDateTime())) < 60);

        first.release();
        QVERIFY(!QFile::exists(lockPath));
        QCOMPARE(second.take(database), Outcome::Taken);
        second.release();
        QVERIFY(!QFile::exists(lockPath));
    }

    // Another program, in its own process: while it runs it holds the file whatever the
    // lock's age; once it has crashed its lock is taken over without a word.
    void anotherProgram_data() {
        QTest::addColumn<bool>("crashed");
        QTest::newRow("running") << false;
        QTest::newRow("crashed") << true;
    }

    void anotherProgram() {
        QFETCH(bool, crashed);
        const QString lockPath = FileLock::lockPathFor(database);
        vantrel::testing::LockHolderProcess other(database);
        QVERIFY(other.holds());
        QCOMPARE(lockPid(lockPath), other.pid());
        // An old lock of a running program is still its lock.
        QFile lockFile(lockPath);
        QVERIFY(lockFile.open(QIODevice::ReadWrite));
        QVERIFY(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-3),
                                     QFileDevice::FileModificationTime));
        lockFile.close();
        if (crashed)
            other.crash();
        QVERIFY(QFile::exists(lockPath));

        FileLock lock;
        if (crashed) {
            QCOMPARE(lock.take(database), Outcome::Taken);
            QCOMPARE(lockPid(lockPath), QCoreApplication::applicationPid());
        } else {
            QCOMPARE(lock.take(database), Outcome::HeldElsewhere);
            QCOMPARE(lock.holder().pid, other.pid());
            QCOMPARE(lock.holder().since.date(), QDate::currentDate().addDays(-3));
        }
    }

    void unwritableFolder() {
        vantrel::testing::UnwritablePath folder(dir.path());
        if (!folder.unwritable())
            QSKIP("this machine lets every folder be written");
        FileLock lock;
        QCOMPARE(lock.take(database), Outcome::NotWritable);
        QVERIFY(!lock.held());
        QVERIFY(!QFile::exists(FileLock::lockPathFor(database)));
    }
};

QTEST_GUILESS_MAIN(FileLockTest)
#include "test_file_lock.moc"
