#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/selected_section.h"

// What a résumé says, paragraph by paragraph, before any file format: the
// .docx writer and the page renderer both build from it, so the two never
// differ in content.
namespace quillory::generator {

enum class BlockKind {
    name,              // centred, bold
    contact_line,      // tokens, some of them links, between separators
    closing,           // the empty paragraph after a personal information section
    heading,           // a section title
    plain,             // a line of text
    item_line,         // "{subtitle} ({date})", bold
    bullet,            // a bulleted detail or project
    education_detail,  // an education line after the entry's title, indented
};

// A stretch of one paragraph's text; `link` holds the target of a contact token
// that is a link.
struct Span {
    std::string text;
    std::optional<std::string> link;
    friend bool operator==(const Span&, const Span&) = default;
};

struct Block {
    BlockKind kind = BlockKind::plain;
    std::vector<Span> spans;
    int size = 11;  // points; the document's base size unless the kind has its own
    friend bool operator==(const Block&, const Block&) = default;
};

struct ResumeOutline {
    // From the first personal information section with content; the page
    // header shows it when it is not empty.
    std::string applicant_name;
    std::vector<Block> blocks;
};

inline constexpr std::string_view contact_separator = " \xE2\x8B\x84 ";  // U+22C4 between spaces

// The résumé's paragraphs in order, each section by the rule of its kind.
// Text is as stored (no characters left out; each format drops what it
// cannot hold). Content of another shape than a kind expects never stops it:
// - text is taken from strings as they are, from numbers and true/false in
//   their JSON form; null is empty text; an array or object where text is
//   expected is left out (a contact token, a competency, a project, a detail
//   line or an education line); a subtitle or date that is one reads as empty;
// - an education entry that is a string or other scalar is an entry holding
//   only its title line; one that is an object is left out;
// - in the experience section and in plain sections a scalar item is a plain
//   paragraph and an array item is left out; `details` that is a scalar is one
//   detail line, and any other non-array is no details.
ResumeOutline outline_resume(const SelectedSections& sections);

// The text of a block, its spans joined.
std::string block_text(const Block& block);

}  // namespace quillory::generator
