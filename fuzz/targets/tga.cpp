// The Truevision decoder on the bytes of a file.
#include "fuzz_support.h"
#include "settings/picture_file.h"

using namespace vantrel::settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage picture = decodeTrueVision(bytes);
    if (picture.isNull())
        return 0;
    // A decoded picture has the size its header announces, within the limit.
    FUZZ_REQUIRE(picture.size() == trueVisionSize(bytes) &&
                     qint64(picture.width()) * picture.height() <= maxPicturePixels,
                 "a decoded picture has its header's size, within the limit", {});
    return 0;
}
