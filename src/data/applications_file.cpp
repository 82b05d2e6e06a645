#include "data/applications_file.h"

#include "data/json_reader.h"
#include "data/json_writer.h"
#include "data/line_ends.h"

namespace quillory::data {

namespace fs = std::filesystem;

ApplicationsFile::ApplicationsFile(Disk& disk, fs::path path) : disk_(disk), path_(std::move(path)) {}

Result<Array> ApplicationsFile::load() {
    if (!disk_.exists(path_)) {
        keeper_.loaded(path_, true);
        return Array{};
    }
    const auto bytes = disk_.read_file(path_);
    Result<Array> list = [&]() -> Result<Array> {
        if (!bytes) return bytes.failure();
        auto document = parse_json_file_text(*bytes);
        if (!document) return document.failure();
        Array* array = document->as_array();
        if (!array) return fail("It does not hold a list: its top level is " + std::string(document->type_name()));
        return std::move(*array);
    }();
    keeper_.loaded(path_, list.ok());
    return list;
}

Result<void> ApplicationsFile::save(const Array& list) {
    if (auto kept = keeper_.before_write(disk_, path_); !kept) return kept;
    if (auto written = disk_.write_file_atomically(path_, to_platform_line_ends(write_json(Value(list)))); !written)
        return written;
    keeper_.written();
    return {};
}

}  // namespace quillory::data
