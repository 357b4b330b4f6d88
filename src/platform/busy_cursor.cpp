/*
 * Shows the wait cursor while the object lives; release() restores it early, and active_ stops a
 * second restore.
 */
#include "platform/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vantrel::platform {

BusyCursor::BusyCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    release();
}

void BusyCursor::release() {
    if (active_)
        QGuiApplication::restoreOverrideCursor();
    active_ = false;
}

} // namespace vantrel::platform
