#include "app/directory_opener.h"

namespace quillory::app {

namespace {

void report(std::ostream& out, const std::string& reason) {
    out << "Error opening directory: " << reason << std::endl;
}

}  // namespace

void open_directory(const std::filesystem::path& path, platform::Disk& disk, platform::Launcher& launcher,
                    std::ostream& out, std::ostream& err) {
    if (disk.kind_of(path) != platform::PathKind::folder) {
        err << "The path '" << path.string() << "' is not a valid directory." << std::endl;
        return;
    }
    const std::string system = launcher.system_name();
    if (system == "Windows") {
        if (auto opened = launcher.open_with_associated_application(path.string()); !opened) report(out, opened.error());
        return;
    }
    std::string program;
    if (system == "Darwin") program = "open";
    else if (system == "Linux") program = "xdg-open";
    else return report(out, "Opening directories is not supported on " + system + " OS.");
    // A file manager started in the foreground would hold the window for as
    // long as it runs; its outcome is told when it ends.
    launcher.run_in_background(program, {path.string()}, [&out, program, path](base::Result<int> status) {
        if (!status) report(out, "Could not start " + program + ": " + status.error());
        else if (*status != 0)
            report(out, program + " could not open '" + path.string() + "' (exit status " + std::to_string(*status) + ")");
    });
}

}  // namespace quillory::app
