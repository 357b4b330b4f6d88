#pragma once

#include <QString>
#include <functional>

namespace vantrel::platform {

// The desktop's "open" action on a text: a file path, a "mailto:" address, a web
// address or a program name. It never waits for the desktop: `nothingOpened` runs,
// now or later from the event loop, when the desktop found nothing to open the text
// with. Most callers have nothing to add then; the PDF export tells where the file is.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& text, std::function<void()> nothingOpened = {}) = 0;
};

class DesktopShell : public Shell {
public:
    void open(const QString& text, std::function<void()> nothingOpened = {}) override;
};

} // namespace vantrel::platform
