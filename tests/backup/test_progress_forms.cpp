// The backup and extraction dialogs with their progress dialog on screen: "Annuler"
// pressed at the first step, in the middle and at the very end, with the files compared
// byte for byte afterwards; a run to its end with the progress reaching the total; an
// error of the work shown in the dialog's usual "Erreur" box.
#include "backup/backup.h"
#include "backup/backup_form.h"
#include "backup/extract_backup_form.h"
#include "backup/messages.h"
#include "core/error.h"
#include "db/connection.h"
#include "platform/zip_archive.h"
#include "support/progress_script.h"
#include "support/test_files.h"
#include "support/test_platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vantrel;
using testing::PromptKind;
namespace messages = backup::messages;

namespace {

const QString backupClass = QStringLiteral("vantrel::backup::TBackupForm");
const QString extractClass = QStringLiteral("vantrel::backup::TExtractBackupForm");

// The archive's single entry, extracted to bytes.
QByteArray onlyEntry(const QString& archive) {
    platform::ZipReader reader(archive);
    if (reader.entryCount() != 1)
        return "entries: " + QByteArray::number(reader.entryCount());
    QTemporaryDir out;
    reader.extractAll(out.path(), [](const QString&) { return QStringLiteral("entry"); });
    return testing::fileBytes(out.filePath(QStringLiteral("entry")));
}

enum class StopPoint { First, Middle, VeryEnd };

int stepFor(StopPoint point, qsizetype stepsOfAWholeRun) {
    switch (point) {
    case StopPoint::First:
        return 1;
    case StopPoint::Middle:
        return int(stepsOfAWholeRun / 2);
    case StopPoint::VeryEnd:
        return int(stepsOfAWholeRun);
    }
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(StopPoint)
Q_DECLARE_METATYPE(db::Connection::Access)

class ProgressFormsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString database;
    QString work; // where archives and extracted files go
    std::unique_ptr<testing::TestPlatform> test;
    std::unique_ptr<db::Connection> dqd;

    // A few megabytes that deflate cannot shrink, so that the work takes many steps.
    void makeDatabase() {
        testing::sqlite3Cli(database,
                            QStringLiteral("CREATE TABLE Customers15 (Account TEXT, Customer TEXT);"
                                           "INSERT INTO Customers15 VALUES ('CL001','Dupont');"
                                           "CREATE TABLE Filler (Data BLOB);"
                                           "INSERT INTO Filler VALUES (randomblob(3000000));"));
    }

    // Shows the backup dialog, types the destination and clicks "Sauvegarder"; closes the
    // dialog with "Fermer" when the click left it open, and says whether it did.
    bool backUp(backup::TBackupForm& form, const QString& destination) {
        bool open = false;
        test->modal.once(backupClass, [&](QDialog&) {
            form.dest()->setText(destination);
            QTest::mouseClick(form.BackupButton(), Qt::LeftButton);
            open = form.isVisible();
            if (open)
                QTest::mouseClick(form.CloseButton(), Qt::LeftButton);
        });
        form.mnbackupClick();
        return open;
    }

    void extract(backup::TExtractBackupForm& form, const QString& archive,
                 const QString& destination) {
        test->modal.once(extractClass, [&](QDialog&) {
            form.sourceEdit()->setText(archive);
            form.destinationEdit()->setText(destination);
            QTest::mouseClick(form.ExtractButton(), Qt::LeftButton);
            QVERIFY(form.ExtractButton()->isEnabled());
            QTest::mouseClick(form.CloseButton(), Qt::LeftButton);
        });
        form.mnextractbackupClick();
    }

    // How many steps the progress dialog shows for a backup of the database run to its end.
    qsizetype stepsOfAWholeBackup() {
        backup::TBackupForm form(test->platform(), *dqd);
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen);
        test->prompts.expect(PromptKind::Information);
        backUp(form, dir->filePath(QStringLiteral("compte.vtbk")));
        QFile::remove(dir->filePath(QStringLiteral("compte.vtbk")));
        return seen.steps.size();
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        database = dir->filePath(QStringLiteral("Dupont.vtdb"));
        work = dir->filePath(QStringLiteral("clé USB"));
        QVERIFY(QDir().mkpath(work));
        makeDatabase();
        test = std::make_unique<testing::TestPlatform>();
        test->progress.setDelay(std::chrono::milliseconds(0)); // the dialog from the start
        dqd = std::make_unique<db::Connection>();
        dqd->open(database);
    }

    void cleanup() {
        QVERIFY(test->prompts.allAnswered());
        dqd.reset();
        test.reset();
    }

    // Run to its end, the backup shows its amounts up to the database's size (its bytes
    // written and then tested, shown as one pass), says it is done and closes; the
    // archive holds the database.
    void completedBackupReachesTheTotal() {
        const QString archive = QDir(work).filePath(QStringLiteral("Dupont.vtbk"));
        backup::TBackupForm form(test->platform(), *dqd);
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen);
        test->prompts.expect(PromptKind::Information);
        QVERIFY(!backUp(form, archive));
        QCOMPARE(test->prompts.texts(), QStringList{messages::backupDone});
        const qint64 size = QFileInfo(database).size();
        QVERIFY(seen.steps.size() > 10);
        QCOMPARE(seen.steps.last(), std::make_pair(size, size));
        const QRegularExpression whole(QStringLiteral("^(\\d+,\\d Mo) sur \\1$"));
        QVERIFY2(whole.match(seen.amounts.last()).hasMatch(), qPrintable(seen.amounts.last()));
        QCOMPARE(seen.lastBarValue, 1000);
        QCOMPARE(seen.result, int(QDialog::Accepted));
        QVERIFY(dqd->isOpen());
        QCOMPARE(onlyEntry(archive), testing::fileBytes(database));
    }

    // Stopped at any point, even after the last byte was tested, the backup leaves the
    // destination's folder as it was (no archive, no temporary file, the previous archive
    // byte for byte), says it was cancelled, stays open, and the database is open again
    // as before. The same backup let through afterwards writes the archive.
    void cancelledBackupLeavesEverythingAsBefore_data() {
        QTest::addColumn<StopPoint>("point");
        QTest::addColumn<bool>("previousArchive");
        QTest::addColumn<db::Connection::Access>("access");
        const auto readWrite = db::Connection::Access::ReadWrite;
        QTest::newRow("first step") << StopPoint::First << false << readWrite;
        QTest::newRow("middle") << StopPoint::Middle << false << readWrite;
        QTest::newRow("very end") << StopPoint::VeryEnd << false << readWrite;
        QTest::newRow("first step, archive replaced") << StopPoint::First << true << readWrite;
        QTest::newRow("middle, archive replaced") << StopPoint::Middle << true << readWrite;
        QTest::newRow("very end, archive replaced") << StopPoint::VeryEnd << true << readWrite;
        QTest::newRow("middle, read-only database")
            << StopPoint::Middle << false << db::Connection::Access::ReadOnly;
    }
    void cancelledBackupLeavesEverythingAsBefore() {
        QFETCH(StopPoint, point);
        QFETCH(bool, previousArchive);
        QFETCH(db::Connection::Access, access);
        dqd->open(database, access);
        const int stopAt = stepFor(point, stepsOfAWholeBackup());
        QVERIFY(stopAt > 0);
        test->prompts.shown.clear();

        const QString archive = QDir(work).filePath(QStringLiteral("Dupont du 12 décembre.vtbk"));
        if (previousArchive) {
            QFile old(archive);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("PK the backup of yesterday");
        }
        const QMap<QString, QByteArray> before = testing::folderContents(work);
        const QByteArray data = testing::fileBytes(database);

        backup::TBackupForm form(test->platform(), *dqd);
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen, stopAt);
        if (previousArchive)
            test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::Yes);
        test->prompts.expect(PromptKind::Information);
        QVERIFY(backUp(form, archive)); // left open
        QCOMPARE(test->prompts.texts().last(), messages::backupCancelled);
        QCOMPARE(seen.steps.size(), stopAt);
        QCOMPARE(seen.result, int(QDialog::Rejected));
        QCOMPARE(testing::folderContents(work), before);
        QCOMPARE(testing::fileBytes(database), data);
        QVERIFY(dqd->isOpen());
        QCOMPARE(dqd->path(), database);
        QCOMPARE(dqd->access(), access);

        testing::ProgressSeen again;
        testing::runProgressDialog(test->modal, again);
        if (previousArchive)
            test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::Yes);
        test->prompts.expect(PromptKind::Information);
        QVERIFY(!backUp(form, archive));
        QCOMPARE(test->prompts.texts().last(), messages::backupDone);
        QCOMPARE(onlyEntry(archive), data);
    }

    // An error thrown while the archive is written reaches the dialog's "Erreur" box; the
    // previous archive is kept and no temporary file is left.
    void errorDuringTheBackupIsShown() {
        const QString archive = QDir(work).filePath(QStringLiteral("Dupont.vtbk"));
        {
            QFile old(archive);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("PK the backup of yesterday");
        }
        const QMap<QString, QByteArray> before = testing::folderContents(work);
        backup::TBackupForm form(test->platform(), *dqd);
        form.setBeforeArchiveTest([](const QString&) {
            throw Error(QStringLiteral("Le disque de destination est plein."));
        });
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen);
        test->prompts.expect(PromptKind::WarningQuestion, platform::Answer::Yes)
            .expect(PromptKind::Error);
        QVERIFY(backUp(form, archive)); // left open
        QCOMPARE(test->prompts.texts().last(),
                 QStringLiteral("Le disque de destination est plein."));
        QVERIFY(seen.shown);
        QCOMPARE(testing::folderContents(work), before);
        QVERIFY(dqd->isOpen());
    }

    // Stopped at any point of an extraction, even with the last bytes written, no file is
    // left in the destination's folder; let through, the extraction is whole.
    void cancelledExtractionLeavesNothing_data() {
        QTest::addColumn<StopPoint>("point");
        QTest::newRow("first step") << StopPoint::First;
        QTest::newRow("middle") << StopPoint::Middle;
        QTest::newRow("very end") << StopPoint::VeryEnd;
    }
    void cancelledExtractionLeavesNothing() {
        QFETCH(StopPoint, point);
        const QString archive = dir->filePath(QStringLiteral("Dupont.vtbk"));
        QCOMPARE(backup::writeTestedArchive(database, archive), backup::ArchiveTest::Passed);
        const QString destination = QDir(work).filePath(QStringLiteral("reprise d'été.vtdb"));
        backup::TExtractBackupForm form(test->platform());

        testing::ProgressSeen whole;
        testing::runProgressDialog(test->modal, whole);
        test->prompts.expect(PromptKind::Information);
        extract(form, archive, destination);
        QCOMPARE(test->prompts.texts().last(), messages::extractDone);
        const qint64 size = QFileInfo(database).size();
        QCOMPARE(whole.steps.last(), std::make_pair(size, size));
        QCOMPARE(testing::fileBytes(destination), testing::fileBytes(database));
        QVERIFY(QFile::remove(destination));

        const int stopAt = stepFor(point, whole.steps.size());
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen, stopAt);
        test->prompts.expect(PromptKind::Information);
        extract(form, archive, destination);
        QCOMPARE(test->prompts.texts().last(), messages::extractCancelled);
        QCOMPARE(seen.steps.size(), stopAt);
        QVERIFY(testing::folderContents(work).isEmpty());
    }

    // An archive that cannot be read: the error reaches the "Erreur" box with the dialog
    // on screen, and nothing is written.
    void unreadableArchiveIsShownAsAnError() {
        const QString archive = dir->filePath(QStringLiteral("abîmée.vtbk"));
        {
            QFile file(archive);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("this is no archive at all");
        }
        backup::TExtractBackupForm form(test->platform());
        testing::ProgressSeen seen;
        testing::runProgressDialog(test->modal, seen);
        test->prompts.expect(PromptKind::Error);
        extract(form, archive, QDir(work).filePath(QStringLiteral("reprise.vtdb")));
        QVERIFY(seen.shown);
        QCOMPARE(test->prompts.shown.last().kind, PromptKind::Error);
        QVERIFY(!test->prompts.texts().last().isEmpty());
        QVERIFY(testing::folderContents(work).isEmpty());
    }
};

QTEST_MAIN(ProgressFormsTest)
#include "test_progress_forms.moc"
