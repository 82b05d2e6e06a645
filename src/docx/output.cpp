#include "docx/output.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "docx/resume_document.h"

namespace quillory::docx {

namespace fs = std::filesystem;

namespace {

// Systems whose desktops open files through xdg-open: Linux and the other Unix-like ones.
bool uses_xdg_open(std::string_view system) {
    static constexpr std::array<std::string_view, 7> names{"Linux",     "FreeBSD", "OpenBSD", "NetBSD",
                                                           "DragonFly", "SunOS",   "GNU"};
    return std::find(names.begin(), names.end(), system) != names.end() || system.starts_with("GNU/");
}

base::Result<void> run_opener(const std::string& program, const fs::path& path, platform::Launcher& launcher) {
    const base::Result<int> status = launcher.run_and_wait(program, {path.string()});
    if (!status) return base::fail("Could not start " + program + ": " + status.error());
    if (*status != 0)
        return base::fail(program + " could not open '" + path.string() + "' (exit status " + std::to_string(*status) +
                          ")");
    return {};
}

}  // namespace

base::Result<fs::path> get_output_path(platform::Disk& disk, const std::string& output_file, const OutputPlace& place) {
    if (!place.packaged || place.system_name != "Darwin") return fs::path(output_file);
    if (auto made = disk.make_folders(place.app_directory); !made) return made.failure();
    // operator/ keeps an absolute right-hand side as it is.
    return place.app_directory / output_file;
}

base::Result<fs::path> generate_resume(const resume::SelectedSections& sections, const std::string& output_file,
                                       const OutputPlace& place, platform::Disk& disk, std::ostream& out,
                                       const resume::DocumentChoice& choice) {
    base::Result<fs::path> path = get_output_path(disk, output_file, place);
    if (!path) return path;
    const base::Result<std::string> package = compose_resume(sections, choice);
    if (!package) return package.failure();
    if (auto written = disk.write_file_atomically(*path, *package); !written) return written.failure();
    out << "Resume saved as " << path->string() << '\n';
    return path;
}

base::Result<void> open_document(const fs::path& path, platform::Launcher& launcher, std::ostream& out) {
    const std::string system = launcher.system_name();
    if (system == "Darwin") return run_opener("open", path, launcher);
    // `open` on Linux is not a file opener (it may be openvt); xdg-open asks the desktop.
    if (uses_xdg_open(system)) return run_opener("xdg-open", path, launcher);
    if (system == "Windows") return launcher.open_with_associated_application(path.string());
    out << "Resume generated as " << path.filename().string() << ". Open it manually.\n";
    return {};
}

}  // namespace quillory::docx
