#pragma once

#include <QString>
#include <functional>

namespace vantrel::platform {

// A new message in the user's mail program, ready to be sent: its subject, the file
// joined to it and, when known, the address it goes to.
struct MailMessage {
    QString subject;
    QString attachment;
    QString address; // empty: the user types it in the mail program
};

// The desktop's "open" action on a text: a file path, a "mailto:" address, a web
// address or a program name. It never waits for the desktop: `nothingOpened` runs,
// now or later from the event loop, when the desktop found nothing to open the text
// with. Most callers have nothing to add then; the PDF export tells where the file is.
//
// email() hands a message to the user's mail program in the same way: `done` runs,
// now or later, with false when no mail program took it (none set up, or no way to
// reach one) and true when one did.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& text, std::function<void()> nothingOpened = {}) = 0;
    virtual void email(const MailMessage& message, std::function<void(bool taken)> done) = 0;
};

class DesktopShell : public Shell {
public:
    void open(const QString& text, std::function<void()> nothingOpened = {}) override;
    void email(const MailMessage& message, std::function<void(bool taken)> done) override;
};

} // namespace vantrel::platform
