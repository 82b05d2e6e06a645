#include <dlfcn.h>

#include <map>
#include <mutex>
#include <string>

#include "app/page_renderer.h"

namespace quillory::app {

base::Result<const PageRenderer*> page_renderer_from(const std::filesystem::path& file) {
    using Entry = const PageRenderer* (*)();
    static std::mutex guard;
    static std::map<std::filesystem::path, base::Result<const PageRenderer*>> loaded;
    const std::lock_guard lock(guard);
    if (const auto found = loaded.find(file); found != loaded.end()) return found->second;
    base::Result<const PageRenderer*> renderer = base::fail("no renderer");
    // Lazily bound: of the thousands of symbols Pango and Cairo offer, a preview uses a few hundred.
    // It stays loaded for the rest of the process: its pages are drawn as long as the preview shows.
    if (void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL); !handle)
        renderer = base::fail(std::string("the page renderer cannot be loaded: ") + ::dlerror());
    else if (const auto entry = reinterpret_cast<Entry>(::dlsym(handle, renderer_module_entry)); !entry)
        renderer = base::fail(std::string("the page renderer cannot be loaded: ") + ::dlerror());
    else
        renderer = entry();
    return loaded.emplace(file, renderer).first->second;
}

}  // namespace quillory::app
