#pragma once

#include <string>
#include <vector>

namespace quillory::data {

// The outside world of processes: which system this is, and starting programs.
// Production starts real processes with argument lists, never through a shell;
// tests record the calls and script the answers.
class Launcher {
public:
    virtual ~Launcher() = default;

    // The operating system's name as the platform reports it: "Linux", "Darwin", "Windows", "FreeBSD", ...
    virtual std::string system_name() const = 0;

    struct Outcome {
        bool started = false;  // false when the program could not be started at all
        int exit_code = 0;
        std::string error;  // why it could not be started
    };
    // Runs `program` with `arguments` and waits until it exits.
    virtual Outcome run_and_wait(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // Asks the desktop (the Windows shell's open call) to open a file or folder
    // with its associated application, without waiting. False and `error` on failure.
    virtual bool open_with_associated_application(const std::string& path, std::string& error) = 0;
};

}  // namespace quillory::data
