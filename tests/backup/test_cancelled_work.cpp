// Backups and extractions stopped by the user: a progress callback that answers "stop"
// after a given number of steps, at several points of the work and at its very end,
// with the files beside the destination compared before and after.
#include "backup/backup.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;

namespace {

// What the progress callback saw, and the step at which it answers "stop" (0: never).
struct Steps {
    int stopAt = 0;
    QList<std::pair<qint64, qint64>> seen;

    backup::Progress callback() {
        return [this](qint64 done, qint64 total) {
            seen.append({done, total});
            return stopAt == 0 || seen.size() < stopAt;
        };
    }
};

// The steps worth stopping at for work that took `count` steps: the first, the second,
// the middle, the one before the last and the last.
QList<int> stopPoints(int count) {
    QList<int> points{1, 2, count / 2, count - 1, count};
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    points.removeIf([count](int p) { return p < 1 || p > count; });
    return points;
}

} // namespace

class CancelledWorkTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString database;
    QString work; // the folder the backups and extractions write into

    // A database file of a few megabytes that deflate cannot shrink, so that the work
    // takes several steps.
    void makeDatabase(qsizetype megabytes) {
        QByteArray bytes("SQLite format 3\0", 16);
        QRandomGenerator random(20261212);
        bytes.resize(megabytes * 1024 * 1024);
        for (qsizetype i = 16; i < bytes.size(); i += 4) {
            const quint32 value = random.generate();
            memcpy(bytes.data() + i, &value, std::min<qsizetype>(4, bytes.size() - i));
        }
        QFile file(database);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        database = dir->filePath(QStringLiteral("Dupont.vtdb"));
        work = dir->filePath(QStringLiteral("sauvegardes"));
        QVERIFY(QDir().mkpath(work));
        makeDatabase(3);
    }

    // The backup's steps count the database's bytes written and then tested, always
    // forward, and end with all of it done.
    void backupReportsItsProgress() {
        Steps steps;
        QCOMPARE(backup::writeTestedArchive(database, QDir(work).filePath(QStringLiteral("a.vtbk")),
                                            {}, steps.callback()),
                 backup::ArchiveTest::Passed);
        QVERIFY(steps.seen.size() >= 4);
        const qint64 total = 2 * QFileInfo(database).size();
        qint64 previous = 0;
        for (const auto& [done, all] : steps.seen) {
            QCOMPARE(all, total);
            QVERIFY(done >= previous && done <= total);
            previous = done;
        }
        QCOMPARE(steps.seen.last().first, total);
        // Some steps fall in the writing half and some in the testing half.
        QVERIFY(std::any_of(steps.seen.begin(), steps.seen.end(),
                            [&](const auto& s) { return s.first > 0 && s.first < total / 2; }));
        QVERIFY(std::any_of(steps.seen.begin(), steps.seen.end(),
                            [&](const auto& s) { return s.first > total / 2 && s.first < total; }));
    }

    // Stopped at any step, up to the very last one before the archive takes its place,
    // the backup leaves no archive and no temporary file, and an archive already at the
    // destination is kept byte for byte.
    void cancelledBackupLeavesNothing_data() {
        QTest::addColumn<bool>("previousArchive");
        QTest::newRow("new archive") << false;
        QTest::newRow("archive replaced") << true;
    }
    void cancelledBackupLeavesNothing() {
        QFETCH(bool, previousArchive);
        const QString archive = QDir(work).filePath(QStringLiteral("Dupont du 12 décembre.vtbk"));
        if (previousArchive) {
            QFile old(archive);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("PK the backup of yesterday");
        }
        Steps counted;
        const QString other = QDir(dir->path()).filePath(QStringLiteral("compte.vtbk"));
        QCOMPARE(backup::writeTestedArchive(database, other, {}, counted.callback()),
                 backup::ArchiveTest::Passed);
        const QMap<QString, QByteArray> before = testing::folderContents(work);
        const QList<int> points = stopPoints(int(counted.seen.size()));
        QVERIFY(points.size() >= 4);
        for (int stopAt : points) {
            Steps steps;
            steps.stopAt = stopAt;
            QCOMPARE(backup::writeTestedArchive(database, archive, {}, steps.callback()),
                     backup::ArchiveTest::Cancelled);
            QCOMPARE(steps.seen.size(), stopAt); // nothing is asked once stopped
            QVERIFY2(testing::folderContents(work) == before, qPrintable(QString::number(stopAt)));
        }
        // The same backup let through replaces the archive.
        QCOMPARE(backup::writeTestedArchive(database, archive), backup::ArchiveTest::Passed);
        QCOMPARE(QDir(work).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Dupont du 12 décembre.vtbk")});
    }

    // Stopped at any step of an extraction, even with the last bytes read, no file is
    // left at the destination or beside it; let through, the extraction is whole.
    void cancelledExtractionLeavesNothing() {
        const QString archive = dir->filePath(QStringLiteral("Dupont.vtbk"));
        QCOMPARE(backup::writeTestedArchive(database, archive), backup::ArchiveTest::Passed);
        const QString destination = QDir(work).filePath(QStringLiteral("reprise.vtdb"));
        Steps counted;
        QVERIFY(backup::extractArchive(archive, destination, counted.callback()));
        QCOMPARE(counted.seen.last(),
                 std::make_pair(QFileInfo(database).size(), QFileInfo(database).size()));
        QCOMPARE(testing::fileBytes(destination), testing::fileBytes(database));
        QVERIFY(QFile::remove(destination));

        const QMap<QString, QByteArray> before = testing::folderContents(work);
        const QList<int> points = stopPoints(int(counted.seen.size()));
        QVERIFY(points.size() >= 3);
        for (int stopAt : points) {
            Steps steps;
            steps.stopAt = stopAt;
            QVERIFY(!backup::extractArchive(archive, destination, steps.callback()));
            QCOMPARE(steps.seen.size(), stopAt);
            QVERIFY2(testing::folderContents(work) == before, qPrintable(QString::number(stopAt)));
        }
    }

    // An archive of two entries: stopped in the second, the first one's file, already in
    // place, goes too.
    void cancelInALaterEntryRemovesTheEarlierOne() {
        if (QStandardPaths::findExecutable(QStringLiteral("zip")).isEmpty())
            QSKIP("zip is not installed");
        QVERIFY(QFile::copy(database, dir->filePath(QStringLiteral("Martin.vtdb"))));
        const QString archive = dir->filePath(QStringLiteral("deux.zip"));
        QProcess zip;
        zip.setWorkingDirectory(dir->path());
        zip.start(QStringLiteral("zip"),
                  {QStringLiteral("-q"), QStringLiteral("-1"), archive,
                   QStringLiteral("Dupont.vtdb"), QStringLiteral("Martin.vtdb")});
        QVERIFY(zip.waitForFinished(60000));
        QCOMPARE(zip.exitCode(), 0);
        const QString destination = QDir(work).filePath(QStringLiteral("reprise.vtdb"));
        const qint64 size = QFileInfo(database).size();
        Steps steps;
        backup::Progress stopInSecond = [&](qint64 done, qint64 total) {
            steps.seen.append({done, total});
            return done <= size; // the first entry's bytes go through, the next ones do not
        };
        QVERIFY(!backup::extractArchive(archive, destination, stopInSecond));
        QCOMPARE(steps.seen.last().second, 2 * size);
        QVERIFY(steps.seen.last().first > size);
        QVERIFY(testing::folderContents(work).isEmpty());
    }
};

QTEST_GUILESS_MAIN(CancelledWorkTest)
#include "test_cancelled_work.moc"
