// Reading a picture file as a logo: pictures too large for memory are refused from
// their header, and a Truevision file never makes the decoder take more memory than
// its bytes can fill.
#include "settings/messages.h"
#include "settings/picture_file.h"
#include "support/test_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace vantrel;
using namespace vantrel::settings;

namespace {

QByteArray u32le(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray u16le(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray u16be(quint16 v) {
    QByteArray b(2, '\0');
    qToBigEndian(v, b.data());
    return b;
}

QByteArray bmpHeader(qint32 width, qint32 height) {
    return QByteArray("BM") + u32le(54) + u32le(0) + u32le(54) + u32le(40) + u32le(quint32(width)) +
           u32le(quint32(height)) + u16le(1) + u16le(32) + u32le(0) + u32le(0) + u32le(2835) +
           u32le(2835) + u32le(0) + u32le(0);
}

QByteArray tiffHeader(quint32 width, quint32 height) {
    // Little-endian, one directory of eight entries (tag, type, count, value).
    QByteArray b = QByteArray("II") + u16le(42) + u32le(8);
    struct Entry {
        quint16 tag;
        quint16 type;
        quint32 value;
    };
    const Entry entries[] = {{256, 4, width}, {257, 4, height}, {258, 3, 8}, {259, 3, 1},
                             {262, 3, 1},     {273, 4, 122},    {278, 4, 1}, {279, 4, width}};
    b += u16le(quint16(std::size(entries)));
    for (const Entry& e : entries)
        b += u16le(e.tag) + u16le(e.type) + u32le(1) + u32le(e.value);
    b += u32le(0);
    return b + QByteArray(16, '\0');
}

QByteArray jpegHeader(quint16 width, quint16 height) {
    const QByteArray sof =
        QByteArray::fromHex("08") + u16be(height) + u16be(width) + QByteArray::fromHex("01011100");
    return QByteArray::fromHex("FFD8FFC0") + u16be(quint16(sof.size() + 2)) + sof +
           QByteArray::fromHex("FFDA0008010100003F00") + QByteArray(16, '\0') +
           QByteArray::fromHex("FFD9");
}

// A Truevision header: true colour of `bits`, packed or not, rows from the top.
QByteArray tgaHeader(int width, int height, bool packed, int bits = 32) {
    QByteArray h(18, '\0');
    h[2] = char(packed ? 10 : 2);
    h[12] = char(width & 0xFF);
    h[13] = char(width >> 8);
    h[14] = char(height & 0xFF);
    h[15] = char(height >> 8);
    h[16] = char(bits);
    h[17] = 0x20;
    return h;
}

} // namespace

class PictureFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hugePicturesAreRefusedFromTheirHeader_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("announced");
        // 2^31 pixels, the most a Truevision header can announce, or the most the
        // reader of the format accepts.
        QTest::newRow("png") << "png" << testing::pngHeaderOnly(65536, 32768)
                             << QSize(65536, 32768);
        // The readers refuse larger sizes themselves.
        QTest::newRow("bmp") << "bmp" << bmpHeader(10000, 10000) << QSize(10000, 10000);
        QTest::newRow("tiff") << "tif" << tiffHeader(65536, 32768) << QSize(65536, 32768);
        QTest::newRow("jpeg") << "jpg" << jpegHeader(20000, 20000) << QSize(20000, 20000);
        QTest::newRow("tga") << "tga" << tgaHeader(65535, 65535, false) + QByteArray(64, '\x7F')
                             << QSize(65535, 65535);
        QTest::newRow("tga just over the limit")
            << "tga" << tgaHeader(8000, 8001, true) + QByteArray(64, '\xFF') << QSize(8000, 8001);
        // Found by fuzzing: the reader announces the first frame's 6 x 772 pixels, then
        // reads a screen just over the limit.
        QTest::newRow("gif whose screen is larger than its frame")
            << "gif"
            << QByteArray::fromHex("474946001800851e012000ff002c00000000060004030808462c003b")
            << QSize(7813, 8193);
    }

    void hugePicturesAreRefusedFromTheirHeader() {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, announced);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.") + suffix);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QString error;
        QVERIFY(readPictureFile(path, error).isNull());
        QCOMPARE(error, messages::pictureTooLarge(announced.width(), announced.height()));
    }

    void pictureAtTheLimitLoads() {
        // 8000 x 8000 packed in runs of one colour: the largest picture a logo may come
        // from still reads.
        const qsizetype runs = qsizetype(8000) * 8000 / 128;
        QByteArray bytes = tgaHeader(8000, 8000, true);
        bytes.reserve(bytes.size() + runs * 5);
        for (qsizetype i = 0; i < runs; ++i)
            bytes.append(QByteArray::fromHex("FF30201080"));
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("grand.tga")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QString error;
        const QImage read = readPictureFile(file.fileName(), error);
        QCOMPARE(read.size(), QSize(8000, 8000));
        QCOMPARE(read.pixel(7999, 7999), qRgba(0x10, 0x20, 0x30, 0x80));
        QVERIFY(error.isEmpty());
    }

    void trueVisionBytesBoundTheDecoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Fewer bytes than the pixels need, even in the longest runs: refused before
        // the picture is made.
        QTest::newRow("plain, cut") << tgaHeader(4000, 4000, false) + QByteArray(100, '\1');
        QTest::newRow("packed, cut") << tgaHeader(4000, 4000, true) + QByteArray(100, '\xFF');
        QTest::newRow("identification field past the end")
            << QByteArray(1, '\xFF') + tgaHeader(1, 1, false).mid(1) + QByteArray(4, '\1');
        // Enough packed bytes for a picture beyond the limit.
        QByteArray over = tgaHeader(8001, 8001, true);
        const qsizetype runs = (qsizetype(8001) * 8001 + 127) / 128;
        for (qsizetype i = 0; i < runs; ++i)
            over.append(QByteArray::fromHex("FF00000000"));
        QTest::newRow("over the limit") << over;
        QTest::newRow("a run past the end")
            << tgaHeader(2, 1, true) + QByteArray::fromHex("FF30201080");
        QTest::newRow("a raw packet cut short")
            << tgaHeader(2, 1, true) + QByteArray::fromHex("013020108030");
    }

    void trueVisionBytesBoundTheDecoding() {
        QFETCH(QByteArray, bytes);
        QVERIFY(decodeTrueVision(bytes).isNull());
    }
};

QTEST_GUILESS_MAIN(PictureFileTest)
#include "test_picture_file.moc"
