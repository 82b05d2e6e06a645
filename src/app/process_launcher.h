#pragma once

#include "data/launcher.h"

namespace quillory::app {

// Real processes, started with argument lists (never through a shell).
class ProcessLauncher : public data::Launcher {
public:
    std::string system_name() const override;
    data::Result<int> run_and_wait(const std::string& program, const std::vector<std::string>& arguments) override;
    void run_in_background(const std::string& program, const std::vector<std::string>& arguments,
                           std::function<void(data::Result<int>)> finished) override;
    data::Result<void> open_with_associated_application(const std::string& path) override;
};

}  // namespace quillory::app
