#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resume/selected_section.h"

// What a résumé says, paragraph by paragraph, before any design or file
// format: the .docx writer and the page renderer both build from it, so the
// two never differ in content.
namespace quillory::resume {

enum class BlockKind {
    name,              // the applicant's name
    contact_line,      // the contact tokens, some of them links
    closing,           // the empty paragraph after a personal information section
    heading,           // a section title
    plain,             // a line of text: an objective, the competencies, a string of a plain section
    education_title,   // an education entry's first line
    education_detail,  // its further lines
    item_line,         // an experience item: its subtitle and date
    record_line,       // the same for a record item of any other section
    bullet,            // a detail of an item, or a project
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
    // One span, except on a contact line: one per token, in order, trimmed.
    std::vector<Span> spans;
    // Item and record lines: the date as stored, empty when there is none.
    std::string date;
    // The paragraph belongs with the one after it and ends no page: a heading,
    // a name above its contact line, an entry's first line above its details.
    bool keep_with_next = false;
    friend bool operator==(const Block&, const Block&) = default;
};

struct ResumeOutline {
    // From the first personal information section with content; the page
    // header shows it when it is not empty.
    std::string applicant_name;
    std::vector<Block> blocks;
    friend bool operator==(const ResumeOutline&, const ResumeOutline&) = default;
};

// The résumé's paragraphs in order, each section by the rule of its kind.
// Text is as stored (each format leaves out what printable_text leaves out).
// A section other than the personal information that comes to no paragraph
// of its own (nothing ticked in it) is left out, heading and all.
// Content of another shape than a kind expects never stops it:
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

// The text of a block's spans, joined.
inline std::string block_text(const Block& block) {
    std::string text;
    for (const Span& span : block.spans) text += span.text;
    return text;
}

// What a document's properties call it: "{name} - Resume", or "Resume"
// without a name; its author is the applicant's name.
inline std::string document_title(const ResumeOutline& outline) {
    return outline.applicant_name.empty() ? std::string("Resume") : outline.applicant_name + " - Resume";
}

}  // namespace quillory::resume
