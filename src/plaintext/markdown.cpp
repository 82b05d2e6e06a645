#include "plaintext/markdown.h"

#include <algorithm>
#include <vector>

#include "plaintext/plain_text.h"
#include "plaintext/shown_lines.h"

namespace quillory::plaintext {

namespace {

using resume::Block;
using resume::BlockKind;

constexpr std::string_view contact_separator = " \xC2\xB7 ";  // U+00B7 between spaces
constexpr std::string_view hard_break = "\\\n";

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_ascii_alnum(char c) { return is_ascii_digit(c) || is_ascii_letter(c); }

// Markup wherever it stands, in CommonMark or in pandoc's Markdown.
bool always_escaped(char c) {
    switch (c) {
        case '\\':
        case '`':
        case '*':
        case '[':
        case ']':
        case '<':
        case '|':  // tables, and pandoc's line blocks
        case '~':  // strike-through, subscript, fenced code
        case '^':  // superscript, footnotes
        case '$':  // pandoc's TeX math
            return true;
        default:
            return false;
    }
}

// What starts a block when it stands first on a line: a heading, a quote, a
// list item, a rule, a setext underline, a definition, a fenced div, a title
// block, a fancy list's "(a)".
bool escaped_at_line_start(char c) {
    switch (c) {
        case '#':
        case '>':
        case '+':
        case '-':
        case '=':
        case ':':
        case '%':
        case '(':
            return true;
        default:
            return false;
    }
}

// An underscore inside a word ("snake_case") emphasises nothing in any reader.
bool starts_or_ends_emphasis(std::string_view line, std::size_t at) {
    return at == 0 || at + 1 >= line.size() || !is_ascii_alnum(line[at - 1]) || !is_ascii_alnum(line[at + 1]);
}

// "&amp;", "&#38;", "&#x26;": an entity that a reader would decode.
bool starts_entity(std::string_view line, std::size_t at) {
    std::size_t end = at + 1;
    while (end < line.size() && end - at <= 32 && (is_ascii_alnum(line[end]) || line[end] == '#')) ++end;
    return end > at + 1 && end < line.size() && line[end] == ';';
}

// "@name" is a citation to pandoc where no letter or digit comes before it.
bool starts_citation(std::string_view line, std::size_t at) {
    if (at == 0) return true;
    const auto before = static_cast<unsigned char>(line[at - 1]);
    return before < 0x80 && !is_ascii_alnum(static_cast<char>(before));
}

bool roman_numeral(std::string_view letters) {
    const auto all_of = [letters](std::string_view set) {
        return std::all_of(letters.begin(), letters.end(), [set](char c) { return set.find(c) != set.npos; });
    };
    return all_of("ivxlcdm") || all_of("IVXLCDM");
}

// Where the "." or ")" of an ordered list's marker stands at the start of the
// line ("1.", "12)", "a.", "iv)" followed by a space or nothing), or npos.
std::size_t list_marker_end(std::string_view line) {
    std::size_t end = 0;
    while (end < line.size() && is_ascii_alnum(line[end])) ++end;
    if (end == 0 || end >= line.size() || (line[end] != '.' && line[end] != ')')) return std::string_view::npos;
    if (end + 1 < line.size() && line[end + 1] != ' ') return std::string_view::npos;
    const std::string_view marker = line.substr(0, end);
    const bool number = std::all_of(marker.begin(), marker.end(), is_ascii_digit) && marker.size() <= 9;
    const bool letters =
        std::all_of(marker.begin(), marker.end(), is_ascii_letter) && (marker.size() == 1 || roman_numeral(marker));
    return number || letters ? end : std::string_view::npos;
}

std::string escape(std::string_view line, Place place, bool line_start) {
    std::string escaped;
    escaped.reserve(line.size() + line.size() / 8);
    const std::size_t marker_end = line_start ? list_marker_end(line) : std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool markup = always_escaped(c) || (line_start && i == 0 && escaped_at_line_start(c)) ||
                            i == marker_end || (c == '_' && starts_or_ends_emphasis(line, i)) ||
                            (c == '&' && starts_entity(line, i)) || (c == '@' && starts_citation(line, i)) ||
                            (place == Place::heading && (c == '#' || c == '{'));
        if (markup) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Lines of the user's text, each escaped, joined by hard line breaks;
// `indent` goes before every line but the first.
std::string paragraph_lines(const std::vector<std::string>& lines, std::string_view indent = {}) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += hard_break;
            text += indent;
        }
        text += escape(lines[i], Place::paragraph, true);
    }
    return text;
}

std::string percent_encoded(unsigned char c) {
    constexpr char hex[] = "0123456789ABCDEF";
    return {'%', hex[c >> 4], hex[c & 0xF]};
}

class MarkdownWriter {
public:
    std::string take(const resume::ResumeOutline& outline) && {
        for (const Block& block : outline.blocks) write(block);
        std::string text;
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            if (i > 0) text += "\n\n";
            text += blocks_[i].text;
        }
        if (!text.empty()) text += '\n';
        return text;
    }

private:
    struct Written {
        BlockKind kind;
        std::string text;
    };

    void write(const Block& block) {
        switch (block.kind) {
            case BlockKind::name:
                heading(block.kind, "# ", resume::block_text(block));
                break;
            case BlockKind::contact_line:
                add(block.kind, contact_text(block));
                break;
            case BlockKind::closing:
                break;
            case BlockKind::heading:
                heading(block.kind, "## ", resume::block_text(block));
                break;
            case BlockKind::education_title:
            case BlockKind::item_line:
            case BlockKind::record_line:
                heading(block.kind, "### ", entry_line_text(block));
                break;
            case BlockKind::education_detail:
                // An entry's lines are one paragraph, a line each, as the document sets them.
                extend(block.kind, paragraph_lines(shown_lines(resume::block_text(block))), hard_break);
                break;
            case BlockKind::bullet: {
                const std::string text = paragraph_lines(shown_lines(resume::block_text(block)), "  ");
                extend(block.kind, text.empty() ? text : "- " + text, "\n");
                break;
            }
            case BlockKind::plain:
                add(block.kind, paragraph_lines(shown_lines(resume::block_text(block))));
                break;
        }
    }

    void heading(BlockKind kind, std::string_view marker, std::string_view text) {
        const std::string shown = one_line(text);
        if (!shown.empty()) add(kind, std::string(marker) + escape(shown, Place::heading, false));
    }

    static std::string contact_text(const Block& block) {
        std::string text;
        for (const resume::Span& token : block.spans) {
            const std::string shown = one_line(token.text);
            if (shown.empty()) continue;
            if (!text.empty()) text += contact_separator;
            if (!token.link) {
                text += escape(shown, Place::paragraph, text.empty());
                continue;
            }
            text += '[';
            text += escape(shown, Place::paragraph, false);
            text += "](";
            text += link_destination(*token.link);
            text += ')';
        }
        return text;
    }

    void add(BlockKind kind, std::string text) {
        if (!text.empty()) blocks_.push_back({kind, std::move(text)});
    }

    // Continues the block before when it is of the same kind, else starts one.
    void extend(BlockKind kind, const std::string& text, std::string_view joint) {
        if (text.empty()) return;
        if (blocks_.empty() || blocks_.back().kind != kind) return add(kind, text);
        blocks_.back().text += joint;
        blocks_.back().text += text;
    }

    std::vector<Written> blocks_;
};

}  // namespace

std::string escape_inline(std::string_view line, Place place) { return escape(line, place, true); }

std::string link_destination(std::string_view target) {
    std::string destination;
    destination.reserve(target.size());
    for (const char c : target) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '(' || c == ')')
            destination += {'\\', c};
        else if (byte <= 0x20 || byte == 0x7F || c == '<' || c == '>')
            destination += percent_encoded(byte);
        else
            destination += c;
    }
    return destination;
}

std::string markdown(const resume::ResumeOutline& outline) { return MarkdownWriter().take(outline); }

}  // namespace quillory::plaintext
