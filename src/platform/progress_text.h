#pragma once

#include "platform/progress_runner.h"

#include <QString>

namespace vantrel::platform {

// A size in the unit that suits `scale` (Ko, Mo or Go, 1 024 based), with one decimal
// after a comma: "12,4 Mo".
QString sizeText(qint64 bytes, qint64 scale);

// The amount line of the progress dialog: "12,4 Mo sur 210,0 Mo" for bytes, both in the
// total's unit, or "1 234 sur 300 000" for things counted.
QString amountText(qint64 done, qint64 total, ProgressUnit unit);

} // namespace vantrel::platform
