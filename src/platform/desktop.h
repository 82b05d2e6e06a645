#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "platform/launcher.h"

namespace quillory::platform {

// How the desktop of a system opens a file or a folder with the application
// its user chose for it.
struct DesktopOpener {
    enum class Way {
        shell_call,  // the desktop's own call (Launcher::open_with_associated_application)
        program,     // a program given the path as its one argument, never through a shell
        unknown,     // a system whose desktop we do not know how to ask
    };
    Way way = Way::unknown;
    std::string program;  // for Way::program
};

// The one rule for which program opens what: the shell's call on "Windows",
// `open` on "Darwin", `xdg-open` on Linux, the BSDs, SunOS and GNU (`open` is
// no file opener there: on Linux it may be openvt). `system` is
// Launcher::system_name's answer.
DesktopOpener desktop_opener(std::string_view system);

// Opens `path`, a file or a folder, as desktop_opener says for the launcher's
// system, and waits until the opener ends. Fails when the opener could not be
// started or ends with a status other than 0, when the shell's call fails, and
// on a system whose desktop we do not know.
base::Result<void> open_with_desktop(const std::filesystem::path& path, Launcher& launcher);

// The same without waiting: `finished` gets the outcome when the opener ends
// (the shell's call and an unknown system answer at once).
void open_with_desktop(const std::filesystem::path& path, Launcher& launcher,
                       std::function<void(base::Result<void>)> finished);

}  // namespace quillory::platform
