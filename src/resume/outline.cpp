/*
 * Turns the selected sections into a flat list of typed paragraphs. Each call uses a fresh
 * Outliner, whose take reads the applicant's name first and then outlines each section in order. A
 * section's paragraphs are gathered in body_ and only then moved onto the outline after a heading,
 * so a section that yields nothing loses its heading too. The personal information section gets no
 * heading and always yields at least its closing paragraph.
 */
#include "resume/outline.h"

#include <span>

#include "data/section.h"
#include "data/unicode_text.h"
#include "json/writer.h"
#include "resume/contact_links.h"

namespace quillory::resume {

namespace {

using json::Array;
using json::Value;

// Text of a scalar as the résumé shows it; nullopt for arrays and objects.
std::optional<std::string> text_of(const Value& value) {
    switch (value.type()) {
        case Value::Type::string:
            return std::string(*value.as_string());
        case Value::Type::integer:
            // Uses the integer's stored text without reformatting, so its written digits are kept.
            return std::string(value.as_integer()->text);
        case Value::Type::real:
            return json::format_double(*value.as_real());
        case Value::Type::boolean:
            return *value.as_bool() ? "true" : "false";
        case Value::Type::null:
            return std::string();
        case Value::Type::array:
        case Value::Type::object:
            return std::nullopt;
    }
    return std::nullopt;
}

std::string member_text(const Value& item, std::string_view key) {
    const Value* member = item.find(key);
    // A missing member, an array or an object all read as empty text.
    return member ? text_of(*member).value_or(std::string()) : std::string();
}

// The texts of an array's scalar elements, in order; arrays and objects left out.
std::vector<std::string> scalar_texts(std::span<const Value> values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const Value& value : values)
        if (std::optional<std::string> text = text_of(value)) texts.push_back(std::move(*text));
    return texts;
}

Block block(BlockKind kind, std::string text) {
    Block made;
    made.kind = kind;
    made.spans.push_back(Span{std::move(text), std::nullopt});
    return made;
}

class Outliner {
public:
    // Rvalue-qualified, as outline_resume calls it on a temporary, because the outline is moved
    // out.
    ResumeOutline take(const SelectedSections& sections) && {
        outline_.applicant_name = applicant_name(sections);
        for (const SelectedSection& section : sections) add_section(section);
        return std::move(outline_);
    }

private:
    // Only the first personal information section with content counts, even
    // when its name is empty and a later one holds a name.
    static std::string applicant_name(const SelectedSections& sections) {
        for (const SelectedSection& section : sections) {
            // The title must equal personal_information_title exactly, and an empty section with
            // that title is passed over.
            if (section.title != data::personal_information_title || section.content.empty()) continue;
            // A first element that is an array or object gives an empty name, and the search still
            // ends here.
            return text_of(section.content.front()).value_or(std::string());
        }
        return {};
    }

    void add(Block made) { body_.push_back(std::move(made)); }

    void add_section(const SelectedSection& section) {
        const data::SectionKind kind = data::kind_of_title(section.title);
        body_.clear();
        // Handled apart from the switch so personal information never gets a heading; its closing
        // paragraph means its body is never empty.
        if (kind == data::SectionKind::personal_information) {
            add_personal_information(section.content);
            append_body();
            return;
        }
        switch (kind) {
            case data::SectionKind::competencies:
                add_competencies(section.content);
                break;
            case data::SectionKind::education:
                add_education(section.content);
                break;
            case data::SectionKind::experience:
                add_items(section.content, BlockKind::item_line);
                break;
            case data::SectionKind::projects:
                // Only scalar elements are used, each as one bullet; arrays and objects are
                // dropped.
                for (std::string& project : scalar_texts(section.content))
                    add(block(BlockKind::bullet, std::move(project)));
                break;
            default:
                add_items(section.content, BlockKind::record_line);
                break;
        }
        // Nothing ticked: no heading over an empty section.
        if (body_.empty()) return;
        // The title text is used as stored, and the heading keeps with the first paragraph of the
        // body.
        Block heading = block(BlockKind::heading, section.title);
        heading.keep_with_next = true;
        outline_.blocks.push_back(std::move(heading));
        append_body();
    }

    void append_body() {
        // The blocks are moved out, so body_ is cleared rather than left holding moved-from
        // values.
        for (Block& made : body_) outline_.blocks.push_back(std::move(made));
        body_.clear();
    }

    void add_personal_information(const Array& content) {
        if (!content.empty()) {
            Block name = block(BlockKind::name, text_of(content.front()).value_or(std::string()));
            // The name keeps with the contact line only when one follows.
            name.keep_with_next = content.size() > 1;
            add(std::move(name));
        }
        if (content.size() > 1) {
            Block line;
            line.kind = BlockKind::contact_line;
            for (const std::string& token : scalar_texts(std::span(content).subspan(1))) {
                std::string trimmed(data::trim(token));
                std::optional<std::string> target = link_target(trimmed);
                line.spans.push_back(Span{std::move(trimmed), std::move(target)});
            }
            add(std::move(line));
        }
        // Added even for an empty section, with no spans, no date, and not kept with next.
        add(Block{BlockKind::closing, {}, {}, false});
    }

    void add_competencies(const Array& content) {
        const std::vector<std::string> skills = scalar_texts(content);
        // With no scalar skills there is no paragraph, and so no heading.
        if (skills.empty()) return;
        std::string line;
        for (std::size_t i = 0; i < skills.size(); ++i) {
            if (i > 0) line += ", ";
            line += skills[i];
        }
        // Joined with commas and closed with a full stop: ["C++", "SQL"] gives "C++, SQL.".
        add(block(BlockKind::plain, line + "."));
    }

    void add_education(const Array& content) {
        for (const Value& entry : content) {
            std::vector<std::string> lines;
            // An array gives a title and detail lines, and a scalar a title alone; an object
            // yields no lines, so nothing is added.
            if (const Array* entry_lines = entry.as_array())
                lines = scalar_texts(*entry_lines);
            else if (std::optional<std::string> title = text_of(entry))
                lines.push_back(std::move(*title));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                Block line = block(i == 0 ? BlockKind::education_title : BlockKind::education_detail,
                                   std::move(lines[i]));
                // Only the title keeps with next, and only when detail lines follow it.
                line.keep_with_next = i == 0 && lines.size() > 1;
                add(std::move(line));
            }
        }
    }

    // Experience items and the elements of plain sections: an object is an
    // entry line with its details as bullets, a scalar a plain line.
    void add_items(const Array& content, BlockKind line_kind) {
        for (const Value& item : content) {
            if (item.is_object()) {
                add_item(item, line_kind);
            } else if (std::optional<std::string> text = text_of(item)) {
                add(block(BlockKind::plain, std::move(*text)));
            }
        }
    }

    void add_item(const Value& item, BlockKind line_kind) {
        std::vector<std::string> details;
        // A details array gives its scalar lines and a scalar gives one line; an object or a
        // missing member gives none.
        if (const Value* stored = item.find("details")) {
            if (const Array* lines = stored->as_array())
                details = scalar_texts(*lines);
            else if (std::optional<std::string> detail = text_of(*stored))
                details.push_back(std::move(*detail));
        }
        // A missing subtitle or date reads as empty, and the line is added all the same; it keeps
        // with next only when bullets follow.
        Block line = block(line_kind, member_text(item, "subtitle"));
        line.date = member_text(item, "date");
        line.keep_with_next = !details.empty();
        add(std::move(line));
        for (std::string& detail : details) add(block(BlockKind::bullet, std::move(detail)));
    }

    ResumeOutline outline_;
    std::vector<Block> body_;  // the section being outlined
};

}  // namespace

// A fresh Outliner per call, so nothing carries over between calls.
ResumeOutline outline_resume(const SelectedSections& sections) { return Outliner().take(sections); }

}  // namespace quillory::resume
