/*
 * Decides where a generated résumé is saved, composes and writes it, and can open it afterwards.
 * generate_resume works out the path first, so a directory that cannot be created fails before any
 * composing. The file is written only after compose_resume succeeds. open_document picks its
 * opener from the system name the launcher reports.
 */
#include "generator/output.h"

#include <system_error>

#include "data/text_file.h"
#include "generator/resume_document.h"

namespace quillory::generator {

namespace fs = std::filesystem;

data::Result<fs::path> get_output_path(const std::string& output_file, const OutputPlace& place) {
    // Only a packaged run on macOS goes into the app directory; every other run uses the name as
    // given.
    if (!place.packaged || place.system_name != "Darwin") return fs::path(output_file);
    std::error_code error;
    // create_directories treats an existing directory as no error, so a second run passes. The
    // error_code form reports a failure instead of throwing.
    fs::create_directories(place.app_directory, error);
    if (error) return data::Result<fs::path>::failure(error.message() + ": '" + place.app_directory.string() + "'");
    // operator/ keeps an absolute right-hand side as it is.
    return place.app_directory / output_file;
}

data::Result<fs::path> generate_resume(const SelectedSections& sections, const std::string& output_file,
                                       const OutputPlace& place, std::ostream& out) {
    data::Result<fs::path> path = get_output_path(output_file, place);
    if (!path) return path;
    const data::Result<std::string> package = compose_resume(sections);
    if (!package) return data::Result<fs::path>::failure(package.error());
    std::string error;
    // write_file_atomically fills `error` when it fails. The saved message is printed only after
    // the write has succeeded.
    if (!data::write_file_atomically(*path, *package, error)) return data::Result<fs::path>::failure(error);
    out << "Resume saved as " << path->string() << '\n';
    return path;
}

namespace {

// Runs the program and waits for it. A failed start and a non-zero exit status each become a
// message; a clean exit gives nullopt.
std::optional<std::string> run_opener(const std::string& program, const fs::path& path, data::Launcher& launcher) {
    const data::Launcher::Outcome outcome = launcher.run_and_wait(program, {path.string()});
    if (!outcome.started) return "Could not start " + program + ": " + outcome.error;
    if (outcome.exit_code != 0)
        return program + " could not open '" + path.string() + "' (exit status " + std::to_string(outcome.exit_code) +
               ")";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> open_document(const fs::path& path, data::Launcher& launcher, std::ostream& out) {
    const std::string system = launcher.system_name();
    if (system == "Darwin") return run_opener("open", path, launcher);
    // `open` on Linux is not a file opener (it may be openvt); xdg-open asks the desktop.
    if (system == "Linux") return run_opener("xdg-open", path, launcher);
    if (system == "Windows") {
        std::string error;
        if (!launcher.open_with_associated_application(path.string(), error)) return error;
        return std::nullopt;
    }
    // Other systems have no opener. The user is told the file name, and the call still counts as a
    // success.
    out << "Resume generated as " << path.filename().string() << ". Open it manually.\n";
    return std::nullopt;
}

}  // namespace quillory::generator
