/*
 * Holds one instance of each desktop implementation, so the references in the Platform it hands
 * out stay valid for as long as this object does.
 */
#pragma once

#include "platform/desktop_prompts.h"
#include "platform/ini_registry.h"
#include "platform/platform.h"
#include "platform/thread_progress_runner.h"

namespace vantrel::platform {

// The real implementations of every seam, owned together.
class DesktopPlatform {
public:
    DesktopPlatform();
    Platform platform();
    DesktopPrompts& prompts() { return prompts_; }

private:
    DesktopPrompts prompts_;
    ExecModalRunner modal_;
    IniRegistry registry_;
    DesktopShell shell_;
    SystemClock clock_;
    SystemPrinters printers_;
    // Declared after modal_, so modal_ is already constructed when progress_ is given it.
    ThreadProgressRunner progress_{modal_};
};

} // namespace vantrel::platform
