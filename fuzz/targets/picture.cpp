// The logo loader on a file: the first byte chooses the file's extension (the readers
// look at the content, the Truevision decoder only runs for ".tga"), the rest is the
// file.
#include "fuzz_support.h"
#include "settings/logo.h"
#include "settings/picture_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vantrel::settings;

namespace {
QTemporaryDir* folder = nullptr;
const char* const suffixes[] = {"tga", "png", "bmp", "jpg", "tif", "gif", "webp", "tga"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QString path =
        folder->filePath(QStringLiteral("logo.") + QLatin1String(suffixes[data[0] % 8]));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fuzz::fail("the picture file cannot be written");
    file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    file.close();
    QString error;
    const QImage picture = readPictureFile(path, error);
    if (picture.isNull()) {
        // A refusal always says why.
        FUZZ_REQUIRE(!error.isEmpty(), "a refused picture comes with its reason", {});
        return 0;
    }
    FUZZ_REQUIRE(qint64(picture.width()) * picture.height() <= maxPicturePixels,
                 "a read picture is within the limit", {});
    // What "Charger votre logo" does next.
    fitLogo(picture);
    return 0;
}
