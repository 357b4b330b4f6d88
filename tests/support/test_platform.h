#pragma once

#include "platform/platform.h"
#include "platform/thread_progress_runner.h"
#include "support/memory_registry.h"
#include "support/scripted_modal_runner.h"
#include "support/scripted_prompts.h"

#include <QDate>
#include <QStringList>

namespace vantrel::testing {

class RecordingShell : public platform::Shell {
public:
    // Reports "nothing opened" at once, as a desktop without xdg-open does.
    void open(const QString& text, std::function<void()> nothingOpened = {}) override {
        opened << text;
        if (!opens && nothingOpened)
            nothingOpened();
    }
    // Answers at once: taken, or not as a desktop without a mail program answers.
    void email(const platform::MailMessage& message,
               std::function<void(bool taken)> done) override {
        emails << message;
        if (done)
            done(mails);
    }
    QStringList opened;
    bool opens = true; // false: a desktop with no program for the text
    QList<platform::MailMessage> emails;
    bool mails = true; // false: no mail program set up
};

class FixedClock : public platform::Clock {
public:
    QDate today() const override { return date; }
    QDate date{2026, 12, 11};
};

// The installed printers a test names. Reports run on a printer that writes a PDF file
// at `outputFile`, so that printing needs no print server and can be read back.
class FixedPrinters : public platform::Printers {
public:
    QStringList installed() const override { return names; }
    QString defaultPrinter() const override { return names.value(0); }
    std::unique_ptr<QPrinter> makePrinter() const override;
    QStringList names;
    QString outputFile;
};

// Every seam in its scripted form, owned together; platform() hands them to the code.
struct TestPlatform {
    ScriptedPrompts prompts;
    ScriptedModalRunner modal;
    MemoryRegistry registry;
    RecordingShell shell;
    FixedClock clock;
    FixedPrinters printers;
    // The real runner, whose dialog goes through the scripted modal runner. It waits a
    // day before showing it, so that only a test that sets the delay to nothing meets it.
    platform::ThreadProgressRunner progress{modal, std::chrono::hours(24)};

    platform::Platform platform() {
        return {prompts, modal, registry, shell, clock, printers, progress};
    }
};

} // namespace vantrel::testing
