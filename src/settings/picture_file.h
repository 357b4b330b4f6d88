#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace vantrel::settings {

// The largest picture read as a logo, in pixels: a photograph of 8000 x 8000 still
// loads (and is then shrunk into the logo area); a file claiming more is refused from
// its header, before any memory is set aside for its pixels.
inline constexpr qint64 maxPicturePixels = qint64(8000) * 8000;

// Reads a picture file with the picture readers. Truevision (TGA) files of the first
// edition of the format, which carry no footer and which the readers refuse, are
// decoded here (true colour and gray, plain or run-length packed, 8, 24 or 32 bits).
// A file that is no picture gives the null picture and the reader's message in `error`;
// one larger than maxPicturePixels gives the null picture and the size message.
QImage readPictureFile(const QString& path, QString& error);

// The size a Truevision header announces, or an invalid size when the bytes do not
// start with a header of the kinds above.
QSize trueVisionSize(const QByteArray& bytes);

// The Truevision decoding on its own, from the file's bytes; null when they are not a
// picture of the kinds above, when the picture is larger than maxPicturePixels, or when
// the bytes are too few for the pixels the header announces.
QImage decodeTrueVision(const QByteArray& bytes);

} // namespace vantrel::settings
