// The main window's remembered layout: placement, list choices and file names, kept in
// the "MainForm" group of the per-user store.
#include "app/main_form.h"

#include "app/registry_keys.h"
#include "app/work_area.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

namespace vantrel::app {

namespace {
// The default window size, used only when no usable stored placement exists.
constexpr int firstWidth = 871;
constexpr int firstHeight = 681;

// True when the rectangle overlaps the available area of at least one connected screen. A window
// saved on a monitor that is now unplugged gets false. Any overlap counts, so a window that is
// mostly off-screen but touches one pixel of a screen is still restored as it was.
bool onSomeScreen(const QRect& rect) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(rect))
            return true;
    return false;
}
} // namespace

void TMainForm::restoreLayout() {
    platform::Registry& r = platform_.registry;
    const platform::Store user = platform::Store::User;
    // Every key defaults to 0, so a width or height of 0 means the placement was never saved.
    const QRect stored(r.readInt(user, keys::mainGroup, keys::left, 0),
                       r.readInt(user, keys::mainGroup, keys::top, 0),
                       r.readInt(user, keys::mainGroup, keys::width, 0),
                       r.readInt(user, keys::mainGroup, keys::height, 0));
    if (stored.width() > 0 && stored.height() > 0 && onSomeScreen(stored)) {
        setGeometry(stored);
    } else {
        // First start (or a screen that is gone): an 871 x 681 client area, centred.
        resize(firstWidth, firstHeight);
        // With no primary screen, the window keeps the default size and its current position.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    // Only the exact text "maximized" maximizes the window; empty or any other value leaves it
    // normal. This runs after the geometry is set, so un-maximizing returns to the stored
    // rectangle.
    if (r.readString(user, keys::mainGroup, keys::windowState) == QLatin1String("maximized"))
        setWindowState(windowState() | Qt::WindowMaximized);

    // While restoring_ is set, FilterboxChange returns at once, so setting these two indices does
    // not reload the list.
    restoring_ = true;
    auto restoreIndex = [&](QComboBox* box, const QString& name) {
        box->setCurrentIndex(rememberedIndex(r, name, box->count()));
    };
    restoreIndex(workArea_->Periodbox(), keys::periodIndex);
    restoreIndex(workArea_->Filterbox(), keys::filterIndex);
    restoring_ = false;
    exdFileName = r.readString(user, keys::mainGroup, keys::exportFileName);
}

// Gives back the stored index only when it lies in 0..count-1, and 0 otherwise. With 3 entries, a
// stored 5 or -1 both give 0.
int TMainForm::rememberedIndex(const platform::Registry& registry, const QString& name, int count) {
    const int index = registry.readInt(platform::Store::User, keys::mainGroup, name, 0);
    return index >= 0 && index < count ? index : 0;
}

void TMainForm::saveLayout() {
    platform::Registry& r = platform_.registry;
    const platform::Store user = platform::Store::User;
    const bool maximized = isMaximized();
    // When the window is maximized, the un-maximized rectangle is written instead, so the next
    // start restores that rectangle and then maximizes.
    const QRect placement = maximized ? normalGeometry() : geometry();
    r.writeInt(user, keys::mainGroup, keys::left, placement.x());
    r.writeInt(user, keys::mainGroup, keys::top, placement.y());
    r.writeInt(user, keys::mainGroup, keys::width, placement.width());
    r.writeInt(user, keys::mainGroup, keys::height, placement.height());
    r.write(user, keys::mainGroup, keys::windowState,
            maximized ? QStringLiteral("maximized") : QStringLiteral("normal"));
    r.writeInt(user, keys::mainGroup, keys::periodIndex, workArea_->Periodbox()->currentIndex());
    r.writeInt(user, keys::mainGroup, keys::filterIndex, workArea_->Filterbox()->currentIndex());
    // The open database's path is written here; restoreLayout does not read it back.
    r.write(user, keys::mainGroup, keys::databaseName, dqd.path());
    r.write(user, keys::mainGroup, keys::exportFileName, exdFileName);
    // Flushes the writes to the store at once.
    r.sync();
}

} // namespace vantrel::app
