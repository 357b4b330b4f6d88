#pragma once

#include <QString>

namespace vantrel::platform {

// The desktop's "open" action on a text: a file path, a "mailto:" address, a web
// address or a program name. Returns false when the desktop found nothing to open it
// with; most callers have nothing to add then, the PDF export tells where the file is.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString& text) = 0;
};

class DesktopShell : public Shell {
public:
    bool open(const QString& text) override;
};

} // namespace vantrel::platform
