/*
 * Turns the bytes of a CSV file into text and the text into a CsvTable. parse_csv runs the csv.h
 * parser over the whole text. The parser calls end_of_field for each field and end_of_row for each
 * row, and both fill a Rows value passed through as a void pointer. The rows are then split into
 * the header, found by its known column names, and the rows below it. Fields are cleaned as they
 * arrive, so the tables parse_csv builds hold only trimmed text with LF line breaks.
 */
#include "exchange/csv_table.h"

#include <csv.h>

#include <algorithm>

#include "data/unicode_text.h"
#include "json/utf8.h"

namespace quillory::exchange {

namespace {

// Windows-1252 where it differs from ISO 8859-1: bytes 0x80 to 0x9F. The five
// it leaves unassigned stay the control characters of their number, as
// browsers read them.
constexpr char32_t windows_1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Bytes 0x80 to 0x9F are looked up in the table; every other byte is taken as the code point of
// the same number.
char32_t windows_1252(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? windows_1252_high[byte - 0x80] : byte;
}

// The parser's callbacks build rows here: `current` collects the fields of the row being read
// until end_of_row moves it into `rows`.
struct Rows {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> current;
};

std::string field_text(const char* bytes, std::size_t size) {
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        // A lone CR and a CR LF pair both become one LF: "a\r\nb" and "a\rb" each give "a\nb".
        if (bytes[i] == '\r') {
            text += '\n';
            if (i + 1 < size && bytes[i + 1] == '\n') ++i;
        } else {
            text += bytes[i];
        }
    }
    return std::string(data::trim(text));
}

void end_of_field(void* bytes, std::size_t size, void* rows) {
    static_cast<Rows*>(rows)->current.push_back(field_text(static_cast<const char*>(bytes), size));
}

void end_of_row(int, void* rows) {
    Rows& all = *static_cast<Rows*>(rows);
    // A row is kept when any field has text, so a line of only commas or blank fields is dropped.
    const bool has_content =
        std::any_of(all.current.begin(), all.current.end(), [](const std::string& field) { return !field.empty(); });
    // Moving leaves `current` valid but unspecified, and clear() makes it empty for the next row
    // either way.
    if (has_content) all.rows.push_back(std::move(all.current));
    all.current.clear();
}

}  // namespace

CsvText csv_text(std::string_view bytes) {
    if (!json::utf8::validate(bytes)) {
        if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
        return {std::string(bytes), false};
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) json::utf8::append(text, windows_1252(static_cast<unsigned char>(byte)));
    return {std::move(text), true};
}

// When a name is repeated in the header, the first entry equal to `name` wins.
std::optional<std::size_t> CsvTable::column(std::string_view name) const {
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) return std::nullopt;
    return static_cast<std::size_t>(found - header.begin());
}

std::string_view CsvTable::field(const std::vector<std::string>& row, std::string_view name) const {
    const auto index = column(name);
    // A row shorter than the header reads as "" under the missing columns rather than failing.
    if (!index || *index >= row.size()) return {};
    return row[*index];
}

base::Result<CsvTable> parse_csv(std::string_view text, std::span<const std::string_view> known_columns) {
    csv_parser parser;
    if (csv_init(&parser, 0) != 0) return base::fail("the CSV reader could not start");
    Rows rows;
    const std::size_t parsed = csv_parse(&parser, text.data(), text.size(), end_of_field, end_of_row, &rows);
    // csv_parse returns how many bytes it took, and fewer than given means it stopped on an error.
    // The error text is read before csv_free releases the parser.
    if (parsed != text.size()) {
        std::string reason = csv_strerror(csv_error(&parser));
        csv_free(&parser);
        return base::fail("the CSV reader stopped: " + reason);
    }
    // csv_fini hands over the last field and row when the text does not end in a line break, and
    // it must come before csv_free.
    csv_fini(&parser, end_of_field, end_of_row, &rows);
    csv_free(&parser);

    CsvTable table;
    const auto names_known = [&](const std::vector<std::string>& row) {
        return std::any_of(row.begin(), row.end(), [&](const std::string& field) {
            return std::find(known_columns.begin(), known_columns.end(), field) != known_columns.end();
        });
    };
    // Given known_columns {"First Name"} and rows {"Notes:"}, {"First Name","Last Name"},
    // {"Ann","Lee"}, the second row becomes the header and only {"Ann","Lee"} a row.
    const auto header = std::find_if(rows.rows.begin(), rows.rows.end(), names_known);
    // With no such row, the table comes back empty, every row dropped, and this is not a failure.
    if (header == rows.rows.end()) return table;
    table.header = std::move(*header);
    // Rows above the header are dropped.
    table.rows.assign(std::make_move_iterator(header + 1), std::make_move_iterator(rows.rows.end()));
    return table;
}

}  // namespace quillory::exchange
