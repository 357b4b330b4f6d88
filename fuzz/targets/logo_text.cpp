// The stored text of the logo, as read from the Logo column of a company file that
// another tool may have written.
#include "fuzz_support.h"
#include "settings/logo.h"

using namespace vantrel::settings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QImage logo = loadlogo(fuzz::utf8Text(data, size));
    if (logo.isNull())
        return 0;
    // A picture that loads is written back as the program stores it and reads the same.
    FUZZ_REQUIRE(loadlogo(getlogotext(logo)) == logo, "a loaded logo reads back the same", {});
    // What the settings dialog does with a stored logo.
    const QImage shown = fitLogo(logo);
    FUZZ_REQUIRE(!shown.isNull() && shown.width() <= logoAreaWidth &&
                     shown.height() <= logoAreaHeight,
                 "a fitted logo fits the logo area", {});
    grayLogo(logo);
    return 0;
}
