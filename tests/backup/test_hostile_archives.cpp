// Archives made by hand or by another tool given to the extraction: whatever their
// entries are called, claim or hold, nothing is written outside the destination's
// folder, nothing is left behind by a failure, and sizes are checked before writing.
#include "backup/backup.h"
#include "backup/messages.h"
#include "core/error.h"
#include "platform/zip_archive.h"
#include "support/test_files.h"

#include <QDirIterator>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace vantrel;
namespace messages = backup::messages;

namespace {

QByteArray databaseBytes() {
    return QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0');
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file under `root`, with its path from there.
QStringList allFiles(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

template <typename T> QByteArray le(T value) {
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// One deflated entry whose headers claim `claimed` bytes once extracted, in the 64-bit
// fields of both headers, whatever the data really holds.
QByteArray claimingArchive(const QByteArray& data, quint64 claimed) {
    const QByteArray zlib = qCompress(data);
    const QByteArray deflated = zlib.mid(6, zlib.size() - 10); // no length, header, checksum
    const QByteArray name = "Dupont.vtdb";
    const quint32 crc = 0; // never reached: the size is refused first
    const QByteArray sizes = le<quint16>(1) + le<quint16>(16) + le<quint64>(claimed) +
                             le<quint64>(quint64(deflated.size()));
    const QByteArray local =
        le<quint32>(0x04034b50) + le<quint16>(45) + le<quint16>(0) + le<quint16>(8) +
        le<quint32>(0) + le<quint32>(crc) + le<quint32>(0xFFFFFFFF) + le<quint32>(0xFFFFFFFF) +
        le<quint16>(quint16(name.size())) + le<quint16>(quint16(sizes.size())) + name + sizes;
    const QByteArray central =
        le<quint32>(0x02014b50) + le<quint16>(45) + le<quint16>(45) + le<quint16>(0) +
        le<quint16>(8) + le<quint32>(0) + le<quint32>(crc) + le<quint32>(0xFFFFFFFF) +
        le<quint32>(0xFFFFFFFF) + le<quint16>(quint16(name.size())) +
        le<quint16>(quint16(sizes.size())) + le<quint16>(0) + le<quint16>(0) + le<quint16>(0) +
        le<quint32>(0) + le<quint32>(0) + name + sizes;
    const quint32 directoryAt = quint32(local.size() + deflated.size());
    const QByteArray end = le<quint32>(0x06054b50) + le<quint16>(0) + le<quint16>(0) +
                           le<quint16>(1) + le<quint16>(1) + le<quint32>(quint32(central.size())) +
                           le<quint32>(directoryAt) + le<quint16>(0);
    return local + deflated + central + end;
}

} // namespace

class HostileArchivesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString source;      // the archive, in a folder of its own
    QString destination; // in the folder "reprise"

    // The archive of the files named in `entries`, each holding `content`.
    void makeArchive(const QStringList& entries, const QList<QByteArray>& contents) {
        QTemporaryDir files;
        platform::ZipWriter writer(source);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString file = files.filePath(QStringLiteral("f%1").arg(i));
            writeFile(file, contents.at(i % contents.size()));
            writer.addFile(file, entries.at(i));
        }
        writer.close();
    }

private Q_SLOTS:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("archives")));
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("reprise/a/b")));
        source = dir->filePath(QStringLiteral("archives/hostile.vtbk"));
        destination = dir->filePath(QStringLiteral("reprise/essai.vtdb"));
    }

    // Names that would point elsewhere if they were used: the file still goes to the
    // destination alone.
    void entryNamesPlayNoPart_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("up the tree") << QStringLiteral("../../archives/evasion.vtdb");
        QTest::newRow("up from a folder") << QStringLiteral("a/b/../../../evasion.vtdb");
        QTest::newRow("absolute") << QStringLiteral("@/evasion.vtdb"); // @: the test's folder
        QTest::newRow("folders") << QStringLiteral("a/b/c.vtdb");
        QTest::newRow("dot") << QStringLiteral(".");
        QTest::newRow("back-slashes") << QStringLiteral("..\\..\\evasion.vtdb");
    }
    void entryNamesPlayNoPart() {
        QFETCH(QString, entry);
        makeArchive({entry.replace(QLatin1Char('@'), dir->path())}, {databaseBytes()});
        backup::extractArchive(source, destination);
        QCOMPARE(testing::fileBytes(destination), databaseBytes());
        QCOMPARE(allFiles(dir->path()), (QStringList{QStringLiteral("archives/hostile.vtbk"),
                                                     QStringLiteral("reprise/essai.vtdb")}));
    }

    // Refused before anything is written: many entries, or an entry claiming more than
    // the disk holds; and an archive whose later entry fails leaves nothing either.
    void refusedArchivesLeaveNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // the start of the message
        QTest::newRow("many entries")
            << QStringLiteral("many") << messages::tooManyEntries(101, backup::maxArchiveEntries);
        QTest::newRow("claims a petabyte")
            << QStringLiteral("claim")
            << QStringLiteral("La base de données de la sauvegarde occupe 1073741824 Mo, mais il "
                              "ne reste que ");
        QTest::newRow("second entry damaged") << QStringLiteral("damaged") << QString();
    }
    void refusedArchivesLeaveNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        if (kind == QLatin1String("many")) {
            QStringList names;
            for (int i = 0; i <= backup::maxArchiveEntries; ++i)
                names << QStringLiteral("base%1.vtdb").arg(i);
            makeArchive(names, {databaseBytes()});
        } else if (kind == QLatin1String("claim")) {
            writeFile(source, claimingArchive(databaseBytes(), quint64(1) << 50));
        } else {
            // A good database first, then an entry whose deflated data is spoiled.
            QByteArray noise;
            for (int i = 0; i < 20000; ++i)
                noise.append(char((i * 7919) % 251));
            makeArchive({QStringLiteral("Dupont.vtdb"), QStringLiteral("suite.vtdb")},
                        {databaseBytes(), noise});
            QByteArray bytes = testing::fileBytes(source);
            const qsizetype second = bytes.indexOf("PK\x03\x04", 4);
            QVERIFY(second > 0);
            const qsizetype at = second + 30 + 10 + 200;
            bytes[at] = char(~bytes[at]);
            writeFile(source, bytes);
        }
        try {
            backup::extractArchive(source, destination);
            QFAIL("extracted");
        } catch (const Error& error) {
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
        QCOMPARE(allFiles(dir->path()), QStringList{QStringLiteral("archives/hostile.vtbk")});
    }
};

QTEST_GUILESS_MAIN(HostileArchivesTest)
#include "test_hostile_archives.moc"
