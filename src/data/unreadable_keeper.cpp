#include "data/unreadable_keeper.h"

#include <ctime>

namespace quillory::data {

namespace fs = std::filesystem;

fs::path unreadable_copy_path(platform::Disk& disk, const fs::path& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    const std::string stem = file.stem().string() + ".unreadable-" + stamp;
    const std::string extension = file.extension().string();
    fs::path candidate = file.parent_path() / (stem + extension);
    for (int n = 2; disk.exists(candidate); ++n)
        candidate = file.parent_path() / (stem + "-" + std::to_string(n) + extension);
    return candidate;
}

void UnreadableKeeper::loaded(const fs::path& path, bool readable) {
    if (readable) unreadable_.reset();
    else unreadable_ = path;
}

base::Result<void> UnreadableKeeper::before_write(platform::Disk& disk, const fs::path& target) {
    new_copy_.reset();
    if (!unreadable_ || *unreadable_ != target || disk.kind_of(target) != platform::PathKind::file) return {};
    const auto unreadable = disk.read_file(target);
    if (kept_copy_ && unreadable) {
        const auto kept = disk.read_file(*kept_copy_);
        if (kept && *kept == *unreadable) return {};
    }
    const fs::path copy = unreadable_copy_path(disk, target);
    base::Result<void> written = unreadable ? disk.write_file_atomically(copy, *unreadable) : unreadable.failure();
    if (!written) {
        return base::fail("could not keep a copy of the unreadable " + target.filename().string() + " (" +
                          written.error() + "), so it was left as it is");
    }
    kept_copy_ = copy;
    new_copy_ = copy;
    return {};
}

void UnreadableKeeper::written() {
    unreadable_.reset();
    kept_copy_.reset();
}

}  // namespace quillory::data
