#include "settings/picture_file.h"

#include "settings/messages.h"

#include <QFile>
#include <QImageReader>

namespace vantrel::settings {

namespace {

constexpr qsizetype headerSize = 18;
// The readers never set aside more than this for one picture (in megabytes): the
// largest picture allowed, at four bytes a pixel.
constexpr int allocationLimitMb = int(maxPicturePixels * 4 / (qint64(1024) * 1024)) + 1;

struct TrueVisionHeader {
    int width = 0;
    int height = 0;
    int pixelSize = 0; // bytes
    bool gray = false;
    bool packed = false;
    bool topFirst = false;
    qsizetype dataStart = 0;
};

bool readHeader(const QByteArray& bytes, TrueVisionHeader& header) {
    if (bytes.size() < headerSize)
        return false;
    const auto byte = [&bytes](qsizetype at) { return int(quint8(bytes[at])); };
    const int colourMapType = byte(1);
    const int type = byte(2);
    header.width = byte(12) | (byte(13) << 8);
    header.height = byte(14) | (byte(15) << 8);
    const int bits = byte(16);
    header.topFirst = (byte(17) & 0x20) != 0;
    header.gray = type == 3 || type == 11;
    header.packed = type == 10 || type == 11;
    header.dataStart = headerSize + byte(0);
    if (colourMapType != 0 || !(type == 2 || type == 3 || type == 10 || type == 11) ||
        header.width == 0 || header.height == 0)
        return false;
    if (header.gray ? bits != 8 : (bits != 24 && bits != 32))
        return false;
    header.pixelSize = bits / 8;
    return true;
}

bool tooLarge(QSize size) {
    return qint64(size.width()) * size.height() > maxPicturePixels;
}

} // namespace

QSize trueVisionSize(const QByteArray& bytes) {
    TrueVisionHeader header;
    if (!readHeader(bytes, header))
        return {};
    return {header.width, header.height};
}

QImage decodeTrueVision(const QByteArray& bytes) {
    TrueVisionHeader h;
    if (!readHeader(bytes, h))
        return {};
    const qsizetype count = qsizetype(h.width) * h.height;
    if (count > maxPicturePixels)
        return {};
    // The fewest bytes that can hold the pixels: each one in full, or, packed, one run
    // of at most 128 pixels per packet of a head and a pixel. Fewer bytes are a cut file,
    // refused before the picture's memory is taken.
    const qsizetype least =
        h.packed ? (count + 127) / 128 * (1 + h.pixelSize) : count * h.pixelSize;
    if (h.dataStart > bytes.size() || bytes.size() - h.dataStart < least)
        return {};
    qsizetype at = h.dataStart;

    QImage picture(h.width, h.height, QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    const auto byte = [&bytes](qsizetype from) { return int(quint8(bytes[from])); };
    const auto colour = [&](qsizetype from) {
        if (h.gray)
            return qRgb(byte(from), byte(from), byte(from));
        const int alpha = h.pixelSize == 4 ? byte(from + 3) : 255;
        return qRgba(byte(from + 2), byte(from + 1), byte(from), alpha);
    };
    qsizetype done = 0;
    const auto put = [&](QRgb value) {
        const int x = int(done % h.width);
        const int row = int(done / h.width);
        picture.setPixel(x, h.topFirst ? row : h.height - 1 - row, value);
        ++done;
    };
    while (done < count) {
        if (!h.packed) {
            if (at + h.pixelSize > bytes.size())
                return {};
            put(colour(at));
            at += h.pixelSize;
            continue;
        }
        if (at >= bytes.size())
            return {};
        const int head = byte(at++);
        const int run = (head & 0x7F) + 1;
        if (run > count - done)
            return {};
        if (head & 0x80) {
            if (at + h.pixelSize > bytes.size())
                return {};
            const QRgb value = colour(at);
            at += h.pixelSize;
            for (int i = 0; i < run; ++i)
                put(value);
        } else {
            if (at + qsizetype(run) * h.pixelSize > bytes.size())
                return {};
            for (int i = 0; i < run; ++i, at += h.pixelSize)
                put(colour(at));
        }
    }
    return picture;
}

QImage readPictureFile(const QString& path, QString& error) {
    QImageReader reader(path);
    reader.setAllocationLimit(allocationLimitMb);
    // The size from the header, where the format gives one, so that a huge picture is
    // refused with its own message rather than by a failed read.
    const QSize announced = reader.size();
    if (announced.isValid() && tooLarge(announced)) {
        error = messages::pictureTooLarge(announced.width(), announced.height());
        return {};
    }
    QImage picture = reader.read();
    if (!picture.isNull()) {
        // Some readers announce another size than the one they read (a GIF its first
        // frame, then the whole screen): the picture read is held to the same limit.
        if (tooLarge(picture.size())) {
            error = messages::pictureTooLarge(picture.width(), picture.height());
            return {};
        }
        return picture;
    }
    error = reader.errorString();
    if (path.endsWith(QStringLiteral(".tga"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QSize size = trueVisionSize(file.peek(headerSize));
            if (size.isValid() && tooLarge(size)) {
                error = messages::pictureTooLarge(size.width(), size.height());
                return {};
            }
            // A picture within the limit takes at most five bytes a pixel (packed one
            // pixel a run), plus the header and its identification field: a larger file
            // is no Truevision picture and is not read into memory.
            if (size.isValid() && file.size() <= headerSize + 255 + maxPicturePixels * 5) {
                picture = decodeTrueVision(file.readAll());
                if (!picture.isNull())
                    error.clear();
            }
        }
    }
    return picture;
}

} // namespace vantrel::settings
