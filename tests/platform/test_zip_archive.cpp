// The zip layer: what the written archive holds byte by byte, that tools we did not
// write read it, that damage is caught, and how unreadable archives are reported.
#include "platform/zip_archive.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace vantrel;
using platform::ZipError;

namespace {

// Reads a little-endian 16-bit value at a byte offset, the byte order ZIP headers use; bytes 0x50
// 0x4B give 0x4B50. The offset and the byte after it must lie inside d.
quint16 u16(const QByteArray& d, qsizetype at) {
    return quint16(quint8(d[at]) | (quint8(d[at + 1]) << 8));
}
// Joins two 16-bit halves with the low half first, so the four bytes 50 4B 03 04 give 0x04034b50.
quint32 u32(const QByteArray& d, qsizetype at) {
    return quint32(u16(d, at)) | (quint32(u16(d, at + 2)) << 16);
}

// Builds libzip's own text for an error code, so the expected messages follow the installed
// libzip's wording instead of a copied string.
QString libzipMessage(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text is copied into a QString before zip_error_fini releases the error that holds it.
    QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Exit code of an external program, with its standard output and error text together.
struct Tool {
    int exitCode;
    QString output;
};

// Runs an external program and waits up to 60 seconds. An abnormal exit such as a crash is
// reported as -1, so a check for exit code 0 cannot pass on it. An empty folder keeps the test's
// own working directory.
Tool run(const QString& program, const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // Merging the error channel into the output lets failure messages show the tool's complaints
    // too.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// Replaces the file's contents. A failed open fails the current test and returns from this helper
// without writing; QFile closes the file when it is destroyed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Content that deflates well but not to nothing, like a database page file.
QByteArray sampleContent() {
    // Worked case: i = 2 gives 15838 % 10007 = 5831, so each line starts with a different number
    // before the same text. The largest product, 19999 * 7919 = 158372081, fits in an int.
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += QByteArray::number(i * 7919 % 10007) + ";Dupont;Pose de robinet;45,00 €\n";
    return bytes;
}

} // namespace

// Test functions share dir, so they reuse fixed file names and clear their output folders before
// use.
class ZipArchiveTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Writes content to source.bin and then packs it under entryName, which need not match the
    // source's file name. close() runs before the path is returned, so the archive is complete on
    // disk when its bytes are read.
    QString makeArchive(const QString& entryName, const QByteArray& content) {
        const QString source = dir.filePath(QStringLiteral("source.bin"));
        writeFile(source, content);
        QString archive = dir.filePath(QStringLiteral("archive.zip"));
        platform::ZipWriter writer(archive);
        writer.addFile(source, entryName);
        writer.close();
        return archive;
    }

private Q_SLOTS:
    // The entry is the file's bytes under the name in CP850 (no Unicode flag), deflated
    // at the fast level, with no encryption and no Zip64 record; unzip agrees.
    void writtenArchive_data() {
        // cp850 holds the exact bytes expected for the name in both the local and the central
        // header.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("cp850");
        QTest::newRow("ascii") << QStringLiteral("Dupont.vtdb") << QByteArray("Dupont.vtdb");
        QTest::newRow("accents and blanks") << QStringLiteral("Société Générale.vtdb")
                                            << QByteArray("Soci\x82t\x82 G\x82n\x82rale.vtdb");
        // "Ã©" is C7 B8 in CP850, which also reads as valid UTF-8.
        QTest::newRow("cp850 bytes that look like UTF-8")
            << QStringLiteral("Ã©.vtdb") << QByteArray("\xC7\xB8.vtdb");
        // The euro sign is written as an underscore, so this row's name cannot come back unchanged
        // (see the reader check below).
        QTest::newRow("outside the code page")
            << QStringLiteral("Prix €.vtdb") << QByteArray("Prix _.vtdb");
    }

    void writtenArchive() {
        QFETCH(QString, name);
        QFETCH(QByteArray, cp850);
        const QByteArray content = sampleContent();
        const QString archive = makeArchive(name, content);
        const QByteArray bytes = testing::fileBytes(archive);

        // Offsets follow the ZIP local file header: signature at 0, version needed at 4, flags at
        // 6, method at 8, name length at 26, extra length at 28, and the name from 30.
        QCOMPARE(u32(bytes, 0), 0x04034b50u);
        const quint16 flags = u16(bytes, 6);
        QCOMPARE(flags & 0x0800, 0);         // no Unicode name flag
        QCOMPARE(flags & 0x0001, 0);         // not encrypted
        // General purpose bits 1 and 2 carry the deflate option, and the value 2 is the one unzip
        // reports as "fast".
        QCOMPARE((flags >> 1) & 3, 2);       // deflate option bits: "fast"
        QCOMPARE(u16(bytes, 8), quint16(8)); // deflated
        // Version 4.5 is the one Zip64 requires, so any lower value shows that Zip64 was not
        // needed.
        QVERIFY(u16(bytes, 4) < 45);         // no Zip64 version needed
        const quint16 nameLength = u16(bytes, 26);
        QCOMPARE(bytes.mid(30, nameLength), cp850);
        QCOMPARE(u16(bytes, 28), quint16(0)); // no extra field (no Zip64, no Unicode path)

        // With no archive comment, the end-of-central-directory record is the last 22 bytes, and
        // its offset 16 holds where the central directory starts.
        const quint32 directory = u32(bytes, bytes.size() - 22 + 16);
        // In a central directory header the flags are at 8, the name length is at 28, and the name
        // starts at 46.
        QCOMPARE(u32(bytes, directory), 0x02014b50u);
        QCOMPARE(u16(bytes, directory + 8) & 0x0800, 0);
        QCOMPARE(bytes.mid(directory + 46, u16(bytes, directory + 28)), cp850);
        // Offset 10 of the end record is the total entry count.
        QCOMPARE(u16(bytes, bytes.size() - 22 + 10), quint16(1)); // one entry

        // testArchive gives an empty string for an archive that checks out and a message
        // otherwise.
        QCOMPARE(platform::testArchive(archive), QString());
        const Tool unzipTest = run(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
        QVERIFY2(unzipTest.exitCode == 0, qPrintable(unzipTest.output));
        const Tool info =
            run(QStringLiteral("unzip"), {QStringLiteral("-Z"), QStringLiteral("-v"), archive});
        // simplified() collapses unzip's padding, so the phrases match whatever column widths it
        // prints.
        const QString details = info.output.simplified();
        QVERIFY2(details.contains(QStringLiteral("compression method: deflated")),
                 qPrintable(details));
        QVERIFY(details.contains(QStringLiteral("compression sub-type (deflation): fast")));
        QVERIFY(details.contains(QStringLiteral("file security status: not encrypted")));

        platform::ZipReader reader(archive);
        QCOMPARE(reader.entryCount(), 1);
        // U+20AC is stored as an underscore, so only that row's read-back name differs from the
        // one given.
        if (!name.contains(QChar(0x20AC)))
            QCOMPARE(reader.entryName(0), name);
        // Clearing out first stops the previous data row's x from being taken for this row's, and
        // lets mkdir succeed.
        QDir(dir.filePath(QStringLiteral("out"))).removeRecursively();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        // The callback's result names the output file, so every row extracts to out/x whatever the
        // entry is called.
        reader.extractAll(dir.filePath(QStringLiteral("out")),
                          [](const QString&) { return QStringLiteral("x"); });
        QCOMPARE(testing::fileBytes(dir.filePath(QStringLiteral("out/x"))), content);
    }

    // A flipped byte in the compressed data, or a cut-off file, fails the test.
    void damageIsCaught_data() {
        QTest::addColumn<bool>("truncate");
        QTest::newRow("flipped byte") << false;
        QTest::newRow("cut off") << true;
    }

    void damageIsCaught() {
        QFETCH(bool, truncate);
        const QString archive = makeArchive(QStringLiteral("Dupont.vtdb"), sampleContent());
        QByteArray bytes = testing::fileBytes(archive);
        // Cutting at half loses the central directory and the end record. Otherwise the flip lands
        // at 30 + 11 + 100: past the 30-byte local header and the 11-byte name Dupont.vtdb (with
        // no extra field, as writtenArchive checks), 100 bytes into the compressed data.
        if (truncate)
            bytes.truncate(bytes.size() / 2);
        else
            bytes[30 + 11 + 100] = char(bytes[30 + 11 + 100] ^ 0x55);
        // The damaged bytes replace the archive at the same path before testArchive reads it.
        writeFile(archive, bytes);
        QVERIFY(!platform::testArchive(archive).isEmpty());
    }

    // Archives that cannot be read say so in the library's words; nothing is written.
    void unreadableArchives_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a zip") << QStringLiteral("text") << libzipMessage(ZIP_ER_NOZIP);
        QTest::newRow("encrypted entry")
            << QStringLiteral("encrypted") << libzipMessage(ZIP_ER_NOPASSWD);
        QTest::newRow("missing file") << QStringLiteral("missing") << libzipMessage(ZIP_ER_NOENT);
    }

    void unreadableArchives() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString archive = dir.filePath(QStringLiteral("bad.zip"));
        // Removing bad.zip first gives the missing row no file at all, and keeps earlier rows'
        // archives from being read by later ones.
        QFile::remove(archive);
        if (kind == QLatin1String("text")) {
            writeFile(archive, "Ceci n'est pas une archive.\n");
        } else if (kind == QLatin1String("encrypted")) {
            writeFile(dir.filePath(QStringLiteral("Dupont.vtdb")), sampleContent());
            // zip runs inside dir, so the entry is stored under the bare name Dupont.vtdb. -P
            // encrypts it with the given password, and -q keeps the output quiet.
            const Tool zip = run(QStringLiteral("zip"),
                                 {QStringLiteral("-q"), QStringLiteral("-P"),
                                  QStringLiteral("secret"), archive, QStringLiteral("Dupont.vtdb")},
                                 dir.path());
            QCOMPARE(zip.exitCode, 0);
        }
        const QString out = dir.filePath(QStringLiteral("unreadable"));
        QDir(out).removeRecursively();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("unreadable")));
        // Either the constructor or extractAll may throw; reaching QFAIL means neither did.
        try {
            platform::ZipReader reader(archive);
            reader.extractAll(out, [](const QString&) { return QStringLiteral("essai.vtdb"); });
            QFAIL("the archive was read");
        } catch (const ZipError& error) {
            // startsWith lets the reader add detail after libzip's text.
            QVERIFY2(error.message().startsWith(message), qPrintable(error.message()));
        }
        // Hidden entries are listed too, so a hidden or partial file left by the attempt also
        // counts as written.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // A file that is already there is never replaced by an extraction.
    void existingTargetIsKept() {
        const QString archive = makeArchive(QStringLiteral("Dupont.vtdb"), sampleContent());
        const QString target = dir.filePath(QStringLiteral("essai.vtdb"));
        writeFile(target, "ancienne base");
        platform::ZipReader reader(archive);
        // The extraction goes to dir, where essai.vtdb already exists, so a ZipError is expected
        // and the old bytes must survive.
        QVERIFY_THROWS_EXCEPTION(ZipError, reader.extractAll(dir.path(), [](const QString&) {
            return QStringLiteral("essai.vtdb");
        }));
        QCOMPARE(testing::fileBytes(target), QByteArray("ancienne base"));
    }

    void cp850RoundTrip() {
        QString all;
        // Every byte from 0x20 up, except 0x7f, is decoded one at a time: 0x100 - 0x20 - 1 = 223
        // bytes.
        for (int byte = 0x20; byte < 0x100; ++byte)
            if (byte != 0x7f)
                all += platform::fromCp850(QByteArray(1, char(byte)));
        const QByteArray back = platform::toCp850(all);
        // Each of the 223 characters must encode to exactly one byte, and decoding those bytes
        // must give the same text back.
        QCOMPARE(back.size(), 0x100 - 0x20 - 1);
        QCOMPARE(platform::fromCp850(back), all);
        // Pins common French accented letters to fixed bytes, independent of the round trip above.
        QCOMPARE(platform::toCp850(QStringLiteral("éèàçÉ")), QByteArray("\x82\x8a\x85\x87\x90"));
    }
};

// The GUI-less main is enough because these tests create no widgets.
QTEST_GUILESS_MAIN(ZipArchiveTest)
#include "test_zip_archive.moc"
