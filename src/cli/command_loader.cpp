#include "cli/command_loader.h"

#include <dlfcn.h>

#include "base/result.h"
#include "cli/commands_module.h"
#include "cli/module_file.h"

namespace quillory::cli {

namespace {

base::Result<CommandsModuleEntry> load_commands() {
    const auto file = module_file(commands_module_file);
    if (!file) return file.failure();
    // Lazily bound, as the PDF module is; it stays loaded until the process ends.
    void* handle = ::dlopen(file->c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return base::fail(::dlerror());
    const auto entry = reinterpret_cast<CommandsModuleEntry>(::dlsym(handle, commands_module_entry));
    if (!entry) return base::fail(::dlerror());
    return entry;
}

}  // namespace

int run_command_on_demand(std::string_view name, const std::vector<std::string>& args, const CommandContext& context) {
    // The one command that needs no more than the JSON engine and the disk,
    // and the one most often run from scripts and hooks.
    if (name == "fmt") return run_fmt(args, context);
    static const base::Result<CommandsModuleEntry> entry = load_commands();
    if (!entry)
        return report_failure(context.err, "the " + std::string(name) + " command is not available: " + entry.error());
    return (*entry)(name, args, context);
}

}  // namespace quillory::cli
