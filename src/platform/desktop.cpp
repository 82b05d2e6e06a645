/*
 * Chooses how to open a file or folder from the launcher's system name, then carries that out.
 * desktop_opener maps the name to the shell's own call, "open" or "xdg-open". Each
 * open_with_desktop overload asks the Launcher to do this: one waits for the exit status, the
 * other hands the outcome to a callback. Both turn a start failure or a non-zero status into a
 * message through outcome.
 */
#include "platform/desktop.h"

#include <algorithm>
#include <array>

namespace quillory::platform {

namespace fs = std::filesystem;

namespace {

// Systems whose desktops open files through xdg-open: Linux and the other Unix-like ones.
bool uses_xdg_open(std::string_view system) {
    static constexpr std::array<std::string_view, 7> names{"Linux",     "FreeBSD", "OpenBSD", "NetBSD",
                                                           "DragonFly", "SunOS",   "GNU"};
    // Names are matched exactly, except for those beginning with "GNU/".
    return std::find(names.begin(), names.end(), system) != names.end() || system.starts_with("GNU/");
}

// What became of an opener program: its exit status, or why it did not start.
base::Result<void> outcome(const std::string& program, const fs::path& path, const base::Result<int>& status) {
    // The program could not be started at all; the launcher's own error is kept in the message.
    if (!status) return base::fail("Could not start " + program + ": " + status.error());
    if (*status != 0)
        return base::fail(program + " could not open '" + path.string() + "' (exit status " + std::to_string(*status) +
                          ")");
    return {};
}

base::Failure unknown_desktop(std::string_view system) {
    return base::fail("Opening files and folders is not supported on " + std::string(system));
}

}  // namespace

DesktopOpener desktop_opener(std::string_view system) {
    if (system == "Windows") return {DesktopOpener::Way::shell_call, {}};
    if (system == "Darwin") return {DesktopOpener::Way::program, "open"};
    if (uses_xdg_open(system)) return {DesktopOpener::Way::program, "xdg-open"};
    // Any other name, an empty one included, gives Way::unknown with no program.
    return {};
}

base::Result<void> open_with_desktop(const fs::path& path, Launcher& launcher) {
    const std::string system = launcher.system_name();
    const DesktopOpener opener = desktop_opener(system);
    switch (opener.way) {
        case DesktopOpener::Way::shell_call:
            return launcher.open_with_associated_application(path.string());
        case DesktopOpener::Way::program:
            // The path goes to the program as its only argument, and this call blocks until the
            // program exits.
            return outcome(opener.program, path, launcher.run_and_wait(opener.program, {path.string()}));
        case DesktopOpener::Way::unknown:
            break;
    }
    return unknown_desktop(system);
}

void open_with_desktop(const fs::path& path, Launcher& launcher, std::function<void(base::Result<void>)> finished) {
    const std::string system = launcher.system_name();
    const DesktopOpener opener = desktop_opener(system);
    switch (opener.way) {
        case DesktopOpener::Way::shell_call:
            // The shell's call answers at once, so finished runs before this function returns.
            return finished(launcher.open_with_associated_application(path.string()));
        case DesktopOpener::Way::program:
            // The callback may run after this function returns, so the program and the path are
            // captured by value and finished is moved in.
            return launcher.run_in_background(
                opener.program, {path.string()},
                [program = opener.program, path, finished = std::move(finished)](const base::Result<int>& status) {
                    finished(outcome(program, path, status));
                });
        case DesktopOpener::Way::unknown:
            break;
    }
    // An unknown system also answers at once, through finished.
    finished(unknown_desktop(system));
}

}  // namespace quillory::platform
