#pragma once

// What the window benchmarks share: waiting until the main thread is idle after a
// repaint, and timing other programs run to completion.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace bench {

// Runs the event loop until `widget` has been painted with `ready()` true, then
// handles what that paint left queued (deferred work included), so that the time
// taken is the time until the main thread is idle again.
void waitForPaint(QWidget* widget, const std::function<bool()>& ready = {});

// Milliseconds from start to end of `program`, its output thrown away; stops the
// benchmark when the program fails. `output` receives its standard output if given.
double runProgram(const QString& program, const QStringList& arguments,
                  QByteArray* output = nullptr);

// The sqlite3 command-line tool running `sql` on `database`.
double sqlite3Tool(const QString& database, const QString& sql);

// Points the program's settings and runtime folders at fresh folders, for this
// process and the ones it starts. Call before the application object is made.
void privateSettingsFolders();

} // namespace bench
