#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace quillory::data {

// How every failure on a file is told: the system's text, then the path,
// e.g. "Permission denied: '/home/ann/Documents/QuilloryApp/data.json'".
std::string describe_failure(const std::error_code& error, const std::filesystem::path& path);

// Reads a whole file as bytes. On failure returns nullopt and sets `error` to
// the system's text with the path, e.g. "No such file or directory: '/x/data.json'".
std::optional<std::string> read_file(const std::filesystem::path& path, std::string& error);

// LF becomes the platform's line separator (CR LF on Windows, LF elsewhere).
std::string to_platform_line_ends(std::string text);

// Steps of an atomic write at which a test can make it fail.
enum class WriteStage { create_temporary, write, flush, replace };

// Lets tests break an atomic write at a chosen step; production passes none.
class WriteFaults {
public:
    virtual ~WriteFaults() = default;
    // The failure text to report at this step, or nullopt to go on.
    virtual std::optional<std::string> fail_at(WriteStage stage) = 0;
};

// Replaces the file at `path` with `bytes`: writes a temporary file in the same
// folder, flushes it to disk and renames it over the target, keeping the old
// file's permissions and writing through a symbolic link to its target. On any
// failure the old file is left byte-identical, the temporary file is removed,
// and `error` holds the reason. Missing parent folders are not created here.
bool write_file_atomically(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                           WriteFaults* faults = nullptr);

}  // namespace quillory::data
