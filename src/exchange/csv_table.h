#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace quillory::exchange {

// The text of a CSV file as UTF-8: the bytes as they are when they are UTF-8
// (a byte-order mark taken off), else each byte read as the character it is
// in Windows-1252, which is what "Latin-1" means to browsers and office
// programs and what older exports write: bytes 0x80 to 0x9F are the euro
// sign, curly quotes, dashes and the like, not control characters.
struct CsvText {
    std::string text;
    bool windows_1252 = false;
};
CsvText csv_text(std::string_view bytes);

// A CSV file as a header and rows of fields. Quoted fields may hold commas,
// quotes (doubled) and line breaks; line breaks of any kind read as LF;
// fields are trimmed. Rows with nothing in them are left out.
struct CsvTable {
    std::vector<std::string> header;  // empty when no row names a known column
    std::vector<std::vector<std::string>> rows;

    // The column whose header is `name`, or nullopt.
    std::optional<std::size_t> column(std::string_view name) const;
    // The row's field under `name`; "" when there is no such column or the row is short.
    std::string_view field(const std::vector<std::string>& row, std::string_view name) const;
};

// Parses UTF-8 CSV text. The header is the first row that names one of
// `known_columns`, so that notes some exports put above it are passed over;
// the rows are those after it. Fails only when the parser runs out of memory.
base::Result<CsvTable> parse_csv(std::string_view text, std::span<const std::string_view> known_columns);

}  // namespace quillory::exchange
