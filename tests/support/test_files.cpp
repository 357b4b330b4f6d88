/*
 * Test helpers that run the sqlite3 tool on a database, snapshot files and folders as bytes, read
 * the program folder from the environment, and build tiny PNG files that claim large pixel sizes.
 */
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QtEndian>

namespace vantrel::testing {

QString sqlite3Cli(const QString& databasePath, const QString& sql) {
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), databasePath});
    if (!process.waitForStarted()) {
        QTest::qFail("sqlite3 could not be started", __FILE__, __LINE__);
        return {};
    }
    // The statements go to standard input, and closing it lets sqlite3 see the end of input and
    // exit.
    process.write(sql.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("sqlite3 failed: ") +
                                QString::fromUtf8(process.readAllStandardError())),
                     __FILE__, __LINE__);
    }
    // Output is returned even after a failure has been reported.
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty array, just as an empty file does.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QMap<QString, QByteArray> folderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        contents.insert(entry.fileName(), fileBytes(entry.filePath()));
    return contents;
}

QString binDir() {
    // Gives an empty string when the variable is unset.
    return qEnvironmentVariable("VANTREL_BIN_DIR");
}

namespace {

QByteArray bigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type) + data;
    // The length counts only the data, while the CRC covers the type and the data.
    return bigEndian(quint32(data.size())) + body + bigEndian(crc32(body));
}

} // namespace

QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    // 8 bits a channel, red, green, blue and alpha.
    const QByteArray header =
        bigEndian(width) + bigEndian(height) + QByteArray::fromHex("0806000000");
    // The IDAT chunk is empty, so a reader learns the size from IHDR but finds no pixels.
    return QByteArray::fromHex("89504E470D0A1A0A") + pngChunk("IHDR", header) +
           pngChunk("IDAT", {}) + pngChunk("IEND", {});
}

} // namespace vantrel::testing
