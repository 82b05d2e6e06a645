/*
 * Takes a file's bytes and imports them as a résumé, choosing the importer by content rather than
 * by file name. Bytes opening with a ZIP signature go to the LinkedIn archive importer, and text
 * opening with "{" or "[" goes to the JSON path. import_file reads the file and hands on to
 * import_resume, which refuses files above the size limit before looking at them. The failures
 * made here all begin "it is", describing the file.
 */
#include "exchange/import.h"

#include "exchange/json_resume_fields.h"
#include "exchange/json_resume_import.h"
#include "exchange/linkedin_import.h"
#include "exchange/zip_reader.h"
#include "json/reader.h"

namespace quillory::exchange {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::string_view neither = "it is neither a JSON Resume file (.json) nor a LinkedIn data archive (.zip)";

bool is_zip(std::string_view bytes) {
    // A local file header, or the end record of an archive with no files.
    return bytes.starts_with("PK\x03\x04") || bytes.starts_with("PK\x05\x06");
}

// The text after a byte-order mark and white space.
std::string_view json_start(std::string_view bytes) {
    // The UTF-8 byte-order mark is skipped before the white-space check so that files saved with
    // one still read as JSON.
    if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    // Empty or all-space input gives an empty view, which starts with neither "{" nor "[".
    return first == std::string_view::npos ? std::string_view() : bytes.substr(first);
}

std::string with_thousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Commas go in from the right so that earlier positions don't shift: 1234567 gives "1234,567"
    // and then "1,234,567".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

base::Result<Imported> import_json(std::string_view bytes) {
    if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
    auto document = json::parse_json_file_text(bytes);
    if (!document) return base::fail("it is not valid JSON: " + document.error());
    // A top-level array gets a message of its own.
    if (document->is_array())
        return base::fail(
            "it is a list of sections, as Quillory's own data file holds, not a JSON Resume file; "
            "a Quillory data file needs no import");
    if (!document->is_object()) return base::fail(std::string(neither));
    bool any_field = false;
    for (const json::Member& member : *document->as_object())
        any_field = any_field || json_resume::find_field(json_resume::top_level_fields(), member.key);
    if (!any_field)
        return base::fail(
            "it is a JSON object with none of the fields of a JSON Resume file (basics, work, "
            "education, skills, ...)");
    return import_json_resume(*document);
}

}  // namespace

std::optional<SourceFormat> detect_format(std::string_view bytes) {
    if (is_zip(bytes)) return SourceFormat::linkedin_archive;
    // Only "{" counts here, while import_resume also takes "[" so that an array reaches its own
    // message.
    if (json_start(bytes).starts_with('{')) return SourceFormat::json_resume;
    return std::nullopt;
}

base::Result<Imported> import_resume(std::string_view bytes, const ImportLimits& limits) {
    // Size is checked first, before any parsing.
    if (bytes.size() > limits.max_file_bytes)
        return base::fail("it is " + megabytes(bytes.size()) + " (" + with_thousands(bytes.size()) +
                          " bytes); Quillory imports files of at most " + megabytes(limits.max_file_bytes));
    // ZIP is tested before JSON, on the raw bytes with no mark or space skipped.
    if (is_zip(bytes)) return import_linkedin_archive(bytes, limits.max_unpacked_bytes);
    const std::string_view start = json_start(bytes);
    if (start.starts_with('{') || start.starts_with('[')) return import_json(bytes);
    return base::fail(std::string(neither));
}

base::Result<Imported> import_file(platform::Disk& disk, const std::filesystem::path& path,
                                   const ImportLimits& limits) {
    // Lent rather than copied where the disk can, so a huge file costs nothing before it is refused.
    auto bytes = disk.read_bytes(path);
    // A read failure is passed on unchanged.
    if (!bytes) return bytes.failure();
    return import_resume(*bytes, limits);
}

}  // namespace quillory::exchange
