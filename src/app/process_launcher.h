#pragma once

#include "platform/launcher.h"

namespace quillory::app {

// Real processes, started with argument lists (never through a shell).
class ProcessLauncher : public platform::Launcher {
public:
    std::string system_name() const override;
    base::Result<int> run_and_wait(const std::string& program, const std::vector<std::string>& arguments) override;
    void run_in_background(const std::string& program, const std::vector<std::string>& arguments,
                           std::function<void(base::Result<int>)> finished) override;
    base::Result<void> open_with_associated_application(const std::string& path) override;
};

}  // namespace quillory::app
