#include "core/rounding.h"

#include <cmath>

namespace vantrel {

long double round2(long double x) {
    // rintl rounds in the current mode, which the program never changes from
    // round-to-nearest-even; unlike nearbyintl it does not save and restore the
    // floating-point state around the rounding, which costs more than the rounding.
    return std::rintl(x * 100.0L) * 0.01L;
}

} // namespace vantrel
