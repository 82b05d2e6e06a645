/*
 * Checks that a path is a folder and that the system's desktop opener is known, then hands the
 * path to platform::open_with_desktop. Folders are opened in the background and any failure is
 * reported from a callback. Written documents are opened and waited for, and the result goes back
 * to the caller.
 */
#include "app/desktop_opening.h"

#include "platform/desktop.h"

namespace quillory::app {

namespace {

void report(std::ostream& out, const std::string& reason) { out << "Error opening directory: " << reason << std::endl; }

bool known(const platform::DesktopOpener& opener) { return opener.way != platform::DesktopOpener::Way::unknown; }

}  // namespace

void open_directory(const std::filesystem::path& path, platform::Disk& disk, platform::Launcher& launcher,
                    std::ostream& out, std::ostream& err) {
    if (disk.kind_of(path) != platform::PathKind::folder) {
        err << "The path '" << path.string() << "' is not a valid directory." << std::endl;
        return;
    }
    const std::string system = launcher.system_name();
    // An unknown opener is turned down here, before anything is started, so the message names the
    // system rather than an opener's failure.
    if (!known(platform::desktop_opener(system)))
        return report(out, "Opening directories is not supported on " + system + " OS.");
    // A file manager started in the foreground would hold the window for as
    // long as it runs; its outcome is told when it ends.
    platform::open_with_desktop(path, launcher, [&out](const base::Result<void>& opened) {
        if (!opened) report(out, opened.error());
    });
}

base::Result<void> open_written_document(const std::filesystem::path& path, platform::Launcher& launcher,
                                         std::ostream& out, std::string_view failure_prefix) {
    const platform::DesktopOpener opener = platform::desktop_opener(launcher.system_name());
    if (!known(opener)) {
        out << "Resume generated as " << path.filename().string() << ". Open it manually.\n";
        return {};
    }
    base::Result<void> opened = platform::open_with_desktop(path, launcher);
    // Only the shell-call way writes the reason here; the result is returned on every way, for the
    // caller's status line.
    if (!opened && opener.way == platform::DesktopOpener::Way::shell_call)
        out << failure_prefix << opened.error() << std::endl;
    return opened;
}

}  // namespace quillory::app
