#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/result.h"

namespace quillory::platform {

// The outside world of processes: which system this is, and starting programs.
// Production starts real processes with argument lists, never through a shell;
// tests record the calls and script the answers.
class Launcher {
public:
    virtual ~Launcher() = default;

    // The operating system's name as the platform reports it: "Linux", "Darwin", "Windows", "FreeBSD", ...
    virtual std::string system_name() const = 0;

    // Runs `program` with `arguments` and waits until it exits. The exit
    // status (-1 for a crash), or why the program could not be started.
    virtual base::Result<int> run_and_wait(const std::string& program, const std::vector<std::string>& arguments) = 0;

    // Starts `program` with `arguments` and returns at once; `finished` gets
    // the exit status, or why the program could not be started, when it ends.
    virtual void run_in_background(const std::string& program, const std::vector<std::string>& arguments,
                                   std::function<void(base::Result<int>)> finished) = 0;

    // Asks the desktop (the Windows shell's open call) to open a file or folder
    // with its associated application, without waiting.
    virtual base::Result<void> open_with_associated_application(const std::string& path) = 0;
};

}  // namespace quillory::platform
