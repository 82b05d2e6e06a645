/*
 * Loads and saves a JSON list kept in one file through the disk. load treats a missing file as an
 * empty list and tells the keeper the outcome. save first asks the keeper and stops on its
 * failure, then writes the list atomically in the platform's line ends, and only then tells the
 * keeper it was written.
 */
#include "data/applications_file.h"

#include "json/reader.h"
#include "json/writer.h"
#include "platform/line_ends.h"

namespace quillory::data {

namespace fs = std::filesystem;

ApplicationsFile::ApplicationsFile(platform::Disk& disk, fs::path path) : disk_(disk), path_(std::move(path)) {}

base::Result<json::Array> ApplicationsFile::load() {
    if (!disk_.exists(path_)) {
        keeper_.loaded(path_, true);
        return json::Array{};
    }
    const auto bytes = disk_.read_file(path_);
    base::Result<json::Array> list = [&]() -> base::Result<json::Array> {
        if (!bytes) return bytes.failure();
        auto document = json::parse_json_file_text(*bytes);
        if (!document) return document.failure();
        json::Array* array = document->as_array();
        // Valid JSON that is not a list, an object for instance, fails with its top-level type
        // named.
        if (!array)
            return base::fail("It does not hold a list: its top level is " + std::string(document->type_name()));
        return std::move(*array);
    }();
    // The keeper hears of every load that reached the file, failures included.
    keeper_.loaded(path_, list.ok());
    return list;
}

base::Result<void> ApplicationsFile::save(const json::Array& list) {
    if (auto kept = keeper_.before_write(disk_, path_); !kept) return kept;
    if (auto written =
            disk_.write_file_atomically(path_, platform::to_platform_line_ends(json::write_json(json::Value(list))));
        !written)
        return written;
    keeper_.written();
    return {};
}

}  // namespace quillory::data
