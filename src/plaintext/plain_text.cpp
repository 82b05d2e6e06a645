/*
 * Renders a résumé outline as plain text. TextWriter walks the blocks in order and passes each
 * block's kind along with the kind of the block before it. That lets a contact line after the
 * name, an entry line after a heading, and a plain block after a heading or another plain block
 * join the lines above without a blank line. separate only marks a blank line as pending, and line
 * writes it before the next non-empty line, so blocks that show nothing leave no doubled or
 * trailing blank.
 */
#include "plaintext/plain_text.h"

#include "plaintext/shown_lines.h"

namespace quillory::plaintext {

namespace {

using resume::Block;
using resume::BlockKind;

constexpr std::string_view contact_separator = " | ";

class TextWriter {
public:
    std::string take(const resume::ResumeOutline& outline) && {
        const Block* previous = nullptr;
        for (const Block& block : outline.blocks) {
            // closing stands in as the kind before the first block; it matches none of the checks,
            // so the first block calls separate, which does nothing while text_ is empty.
            write(block, previous ? previous->kind : BlockKind::closing);
            previous = &block;
        }
        return std::move(text_);
    }

private:
    void write(const Block& block, BlockKind previous) {
        switch (block.kind) {
            case BlockKind::name:
                separate();
                lines(shown_lines(resume::block_text(block)), "", "");
                break;
            case BlockKind::contact_line:
                // A contact line right after the name stays with it; anywhere else it starts after
                // a blank line.
                if (previous != BlockKind::name) separate();
                line(contact_text(block));
                break;
            case BlockKind::closing:
                break;
            case BlockKind::heading:
                separate();
                line(one_line(resume::block_text(block)));
                break;
            case BlockKind::education_title:
            case BlockKind::item_line:
            case BlockKind::record_line:
                // The first entry under a heading follows it directly; each later entry starts
                // after a blank line.
                if (previous != BlockKind::heading) separate();
                line(entry_line_text(block));
                break;
            case BlockKind::education_detail:
                // Every education line is indented two spaces, in line with the text after a
                // bullet's "- ".
                lines(shown_lines(resume::block_text(block)), "  ", "  ");
                break;
            case BlockKind::bullet:
                // A bullet's first line gets "- " and its other lines two spaces, so a stored line
                // break stays inside the bullet.
                lines(shown_lines(resume::block_text(block)), "- ", "  ");
                break;
            case BlockKind::plain:
                // Lines of one section follow each other; a line after an entry's details stands apart.
                if (previous != BlockKind::heading && previous != BlockKind::plain) separate();
                lines(shown_lines(resume::block_text(block)), "", "");
                break;
        }
    }

    static std::string contact_text(const Block& block) {
        std::string text;
        for (const resume::Span& token : block.spans) {
            std::string shown = one_line(token.text);
            // Tokens that show nothing are skipped before the separator is added: tokens "a", ""
            // and "b" give "a | b".
            if (shown.empty()) continue;
            if (!text.empty()) text += contact_separator;
            text += shown;
        }
        return text;
    }

    // One blank line before what comes next, unless it starts the text.
    void separate() { blank_pending_ = !text_.empty(); }

    void line(const std::string& shown) {
        if (shown.empty()) return;
        // The pending blank line is written only here, once, so several separate calls in a row
        // still leave a single blank line.
        if (blank_pending_) text_ += '\n';
        blank_pending_ = false;
        text_ += shown;
        text_ += '\n';
    }

    void lines(const std::vector<std::string>& shown, std::string_view first, std::string_view next) {
        for (std::size_t i = 0; i < shown.size(); ++i) line(std::string(i == 0 ? first : next) + shown[i]);
    }

    std::string text_;
    bool blank_pending_ = false;
};

}  // namespace

// A subtitle "Analyst" with the date "X" gives "Analyst (X)". When one of the two is empty, the
// other is returned alone; when both are empty, the result is empty and line drops it.
std::string entry_line_text(const resume::Block& block) {
    std::string subtitle = one_line(resume::block_text(block));
    const std::string date = one_line(block.date);
    if (date.empty()) return subtitle;
    if (subtitle.empty()) return date;
    return subtitle + " (" + date + ")";
}

std::string plain_text(const resume::ResumeOutline& outline) { return TextWriter().take(outline); }

}  // namespace quillory::plaintext
