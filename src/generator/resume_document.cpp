#include "generator/resume_document.h"

#include <optional>
#include <span>
#include <vector>

#include "data/json_writer.h"
#include "data/section.h"
#include "data/unicode_text.h"
#include "generator/contact_tokens.h"

namespace quillory::generator {

namespace {

using data::Array;
using data::Value;
using ooxml::Paragraph;

constexpr int points(int value) { return value * 2; }             // w:sz counts half-points
constexpr int education_detail_indent = 720;                      // 36 pt
constexpr int bullet_indent = 360;                                // 18 pt
constexpr std::string_view contact_separator = " \xE2\x8B\x84 ";  // U+22C4 between spaces

ooxml::RunProperties bold_run(int size) {
    ooxml::RunProperties look;
    look.bold = true;
    look.size = size;
    return look;
}

// Text of a scalar as the résumé shows it; nullopt for arrays and objects.
std::optional<std::string> text_of(const Value& value) {
    switch (value.type()) {
        case Value::Type::string:
            return std::string(*value.as_string());
        case Value::Type::integer:
            return std::string(value.as_integer()->text);
        case Value::Type::real:
            return data::format_double(*value.as_real());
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

class ResumeWriter {
public:
    explicit ResumeWriter(ooxml::Document& document) : document_(document), body_(document.body()) {}

    void write(const SelectedSections& sections) {
        set_base_style();
        const std::string name = applicant_name(sections);
        if (!name.empty()) write_page_header(name);
        for (const SelectedSection& section : sections) write_section(section);
    }

private:
    // Our blank document always holds "Normal"; the test only keeps a changed
    // blank document from failing here.
    void set_base_style() {
        if (ooxml::Style* normal = document_.style_by_name("Normal")) {
            normal->run.font = "Arial";
            normal->run.size = points(11);
        }
    }

    // Only the first personal information section with content counts, even
    // when its name is empty and a later one holds a name.
    static std::string applicant_name(const SelectedSections& sections) {
        for (const SelectedSection& section : sections) {
            if (section.title != data::personal_information_title || section.content.empty()) continue;
            return text_of(section.content.front()).value_or(std::string());
        }
        return {};
    }

    void write_page_header(const std::string& name) {
        ooxml::StoryPart& header = document_.default_header();
        Paragraph paragraph = header.paragraph(0);
        paragraph.clear_content();
        ooxml::RunProperties look = bold_run(points(14));
        look.color = "0000FF";
        look.underline = ooxml::Underline::single;
        paragraph.add_run(name + " - Resume").set_properties(look);
        paragraph.set_alignment(ooxml::Alignment::center);
    }

    void write_section(const SelectedSection& section) {
        const data::SectionKind kind = data::kind_of_title(section.title);
        if (kind == data::SectionKind::personal_information) {
            write_personal_information(section.content);
            return;
        }
        write_heading(section.title);
        switch (kind) {
            case data::SectionKind::competencies:
                write_competencies(section.content);
                break;
            case data::SectionKind::education:
                write_education(section.content);
                break;
            case data::SectionKind::experience:
                write_items(section.content, points(11));
                break;
            case data::SectionKind::projects:
                for (const std::string& project : scalar_texts(section.content)) write_bullet(project);
                break;
            default:
                write_items(section.content, points(12));
                break;
        }
    }

    void write_personal_information(const Array& content) {
        if (!content.empty()) {
            Paragraph name = body_.add_paragraph();
            name.add_run(text_of(content.front()).value_or(std::string())).set_properties(bold_run(points(14)));
            name.set_alignment(ooxml::Alignment::center);
            set_single_spacing(name);
        }
        if (content.size() > 1) {
            Paragraph line = body_.add_paragraph();
            const std::vector<std::string> tokens = scalar_texts(std::span(content).subspan(1));
            for (std::size_t i = 0; i < tokens.size(); ++i) {
                if (i > 0) line.add_run(contact_separator);
                add_contact_token(line, data::trim(tokens[i]));
            }
            set_single_spacing(line);
        }
        body_.add_paragraph();  // closes the block; keeps the blank document's spacing
    }

    void write_heading(const std::string& title) {
        Paragraph heading = body_.add_paragraph(title, ooxml::heading1_style_id);
        for (ooxml::Run run : heading.runs()) {
            ooxml::RunProperties values = run.properties();
            values.size = points(16);
            values.bold = true;
            values.underline = ooxml::Underline::single;
            run.set_properties(values);
        }
        set_single_spacing(heading);
    }

    void write_competencies(const Array& content) {
        const std::vector<std::string> skills = scalar_texts(content);
        std::string line;
        for (std::size_t i = 0; i < skills.size(); ++i) {
            if (i > 0) line += ", ";
            line += skills[i];
        }
        write_plain(line + ".");
    }

    void write_education(const Array& content) {
        for (const Value& entry : content) {
            std::vector<std::string> lines;
            if (const Array* entry_lines = entry.as_array())
                lines = scalar_texts(*entry_lines);
            else if (std::optional<std::string> title = text_of(entry))
                lines.push_back(std::move(*title));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                Paragraph paragraph = body_.add_paragraph(lines[i]);
                if (i > 0) paragraph.set_left_indent(education_detail_indent);
                set_single_spacing(paragraph);
            }
        }
    }

    // Experience items and the elements of plain sections: an object is an
    // item line in bold at `item_size` with bulleted details, a scalar a plain line.
    void write_items(const Array& content, int item_size) {
        for (const Value& item : content) {
            if (item.is_object()) {
                write_item(item, item_size);
            } else if (std::optional<std::string> text = text_of(item)) {
                write_plain(*text);
            }
        }
    }

    void write_item(const Value& item, int item_size) {
        Paragraph line = body_.add_paragraph();
        line.add_run(member_text(item, "subtitle") + " (" + member_text(item, "date") + ")")
            .set_properties(bold_run(item_size));
        set_single_spacing(line);

        const Value* details = item.find("details");
        if (!details) return;
        if (const Array* lines = details->as_array()) {
            for (const std::string& detail : scalar_texts(*lines)) write_bullet(detail);
        } else if (std::optional<std::string> detail = text_of(*details)) {
            write_bullet(*detail);
        }
    }

    void write_plain(const std::string& text) {
        Paragraph paragraph = body_.add_paragraph(text);
        set_single_spacing(paragraph);
    }

    void write_bullet(const std::string& text) {
        Paragraph paragraph = body_.add_paragraph(text, ooxml::list_bullet_style_id);
        paragraph.set_left_indent(bullet_indent);
        set_single_spacing(paragraph);
    }

    ooxml::Document& document_;
    ooxml::StoryPart& body_;
};

}  // namespace

void set_single_spacing(Paragraph& paragraph) {
    ooxml::Spacing single;
    single.before = 0;
    single.after = 0;
    single.line = 240;
    single.line_rule = ooxml::LineRule::automatic;
    paragraph.set_spacing(single);
}

void write_resume(ooxml::Document& document, const SelectedSections& sections) {
    ResumeWriter(document).write(sections);
}

data::Result<std::string> compose_resume(const SelectedSections& sections) {
    ooxml::Document document;
    write_resume(document, sections);
    return document.package();
}

}  // namespace quillory::generator
