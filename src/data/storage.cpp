#include "data/storage.h"

#include <ctime>
#include <system_error>

#include "data/json_reader.h"
#include "data/json_writer.h"
#include "data/utf8.h"

namespace quillory::data {

namespace fs = std::filesystem;

namespace {

// Turns a parsed document into records; a top level other than an array is
// refused, since there would be no sections to show or to save back.
std::optional<std::string> adopt(Value document, MasterResume& resume) {
    Array* records = document.as_array();
    if (!records)
        return "The file does not hold a list of sections: its top level is " + std::string(document.type_name());
    resume.reserve(records->size());
    for (Value& record : *records) resume.push_back(std::make_shared<Value>(std::move(record)));
    return std::nullopt;
}

}  // namespace

Storage::Storage(Locations locations, WriteFaults* faults) : locations_(std::move(locations)), faults_(faults) {}

Result<fs::path> Storage::data_file_path() const {
    if (locations_.mode == RunMode::local) return locations_.program_directory / data_file_name;
    const auto app_directory = get_app_directory(locations_);
    if (!app_directory) return app_directory;
    return *app_directory / data_file_name;
}

Result<std::optional<fs::path>> Storage::mirror_at_startup() {
    if (locations_.mode == RunMode::local) return std::optional<fs::path>{};
    const auto persistent = data_file_path();
    if (!persistent) return Result<std::optional<fs::path>>::failure(persistent.error());
    std::error_code ec;
    if (locations_.resource_directory && fs::is_regular_file(*persistent, ec)) {
        std::string ignored;
        if (auto text = read_file(*persistent, ignored); text && !utf8::validate(*text)) {
            const std::string copy = to_platform_line_ends(utf8::normalize_line_ends(std::move(*text)));
            write_file_atomically(*locations_.resource_directory / data_file_name, copy, ignored);
        }
    }
    return std::optional<fs::path>(*persistent);
}

Storage::Loaded Storage::load_master_resume() {
    Loaded loaded;
    unreadable_data_file_.reset();

    std::optional<fs::path> source;
    bool is_data_file = false;
    if (const auto data_file = data_file_path(); !data_file) {
        loaded.error = data_file.error();
        return loaded;
    } else if (something_exists(*data_file)) {
        source = *data_file;
        is_data_file = true;
    }
    if (!source) {
        const std::optional<fs::path> folder = locations_.mode == RunMode::local ? std::optional(locations_.program_directory)
                                                                                 : locations_.resource_directory;
        if (folder && something_exists(*folder / default_data_file_name)) source = *folder / default_data_file_name;
    }
    if (!source) return loaded;
    loaded.source = source;

    std::string error;
    const auto bytes = read_file(*source, error);
    std::optional<Value> document;
    if (bytes) document = parse_json_file_text(*bytes, error);
    if (document) {
        if (auto refused = adopt(std::move(*document), loaded.resume)) error = *refused;
        else return loaded;
    }
    loaded.resume.clear();
    loaded.error = error;
    if (is_data_file) unreadable_data_file_ = *source;
    return loaded;
}

fs::path unreadable_copy_path(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    fs::path candidate = folder / ("data.unreadable-" + std::string(stamp) + ".json");
    for (int n = 2; something_exists(candidate); ++n)
        candidate = folder / ("data.unreadable-" + std::string(stamp) + "-" + std::to_string(n) + ".json");
    return candidate;
}

Storage::Written Storage::write_master_resume(const MasterResume& resume) {
    Written written;
    const auto target = data_file_path();
    if (!target) {
        written.error = target.error();
        return written;
    }
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (ec) {
        written.error = describe_failure(ec, target->parent_path());
        return written;
    }

    // The file the last load could not read may only need a repair; never
    // replace it without keeping it.
    if (unreadable_data_file_ && *unreadable_data_file_ == *target && fs::is_regular_file(*target, ec)) {
        const fs::path copy = unreadable_copy_path(target->parent_path());
        fs::copy_file(*target, copy, fs::copy_options::none, ec);
        if (ec) {
            written.error = "could not keep a copy of the unreadable " + target->filename().string() + " (" +
                            describe_failure(ec, copy) + "), so it was left as it is";
            return written;
        }
        written.kept_copy = copy;
    }

    std::string text;
    try {
        text = to_platform_line_ends(write_json(resume));
    } catch (const std::bad_alloc&) {
        written.error = "not enough memory to write the document";
        return written;
    }
    if (!write_file_atomically(*target, text, written.error, faults_)) return written;
    unreadable_data_file_.reset();
    written.ok = true;
    return written;
}

}  // namespace quillory::data
