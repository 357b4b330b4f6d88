#pragma once

#include <QList>
#include <QStringList>
#include <utility>

namespace vantrel::testing {

class ScriptedModalRunner;

// What a scripted progress dialog showed: each step (done, total) with its amount line
// and the bar's value, whether it was shown at all and its result when it closed.
struct ProgressSeen {
    bool shown = false;
    QList<std::pair<qint64, qint64>> steps;
    QStringList amounts;
    int lastBarValue = -1;
    int result = -1;
};

// The next progress dialog is left to run until the work ends, with "Annuler" pressed
// on the real button while it shows its `stopAt`-th step (0: never). The work waits on
// each shown step, so the stop falls on exactly that step.
void runProgressDialog(ScriptedModalRunner& modal, ProgressSeen& seen, int stopAt = 0);

} // namespace vantrel::testing
