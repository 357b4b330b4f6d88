/*
 * Today's date in local time from the system clock.
 */
#include "platform/clock.h"

namespace vantrel::platform {

QDate SystemClock::today() const {
    return QDate::currentDate();
}

} // namespace vantrel::platform
