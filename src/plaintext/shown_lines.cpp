/*
 * Splits a stored text into the lines it shows. Text that fails is_printable is first replaced by
 * printable_text; it is then cut at LF, CR LF or a lone CR. Each piece is trimmed, its tabs are
 * turned into spaces, and empty pieces are dropped. one_line joins the resulting lines with single
 * spaces.
 */
#include "plaintext/shown_lines.h"

#include <algorithm>

#include "data/unicode_text.h"
#include "resume/printable_text.h"

namespace quillory::plaintext {

std::vector<std::string> shown_lines(std::string_view text) {
    std::string printable;
    if (!resume::is_printable(text)) {
        printable = resume::printable_text(text);
        // `text` now views `printable`, which must outlive the loop below.
        text = printable;
    }
    std::vector<std::string> lines;
    const auto add = [&lines](std::string_view line) {
        std::string shown(data::trim(line));
        std::replace(shown.begin(), shown.end(), '\t', ' ');
        if (!shown.empty()) lines.push_back(std::move(shown));
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        add(text.substr(start, i - start));
        // CR LF counts as one break: the index steps over the LF so that it does not end a second,
        // empty piece.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // The piece after the last break, or the whole text when there is no break.
    add(text.substr(start));
    return lines;
}

std::string one_line(std::string_view text) {
    std::string joined;
    for (const std::string& line : shown_lines(text)) {
        if (!joined.empty()) joined += ' ';
        joined += line;
    }
    return joined;
}

}  // namespace quillory::plaintext
