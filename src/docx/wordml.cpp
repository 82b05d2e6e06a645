/*
 * Translates the property structs into WordprocessingML elements and puts text into runs. The
 * write_* functions append children to an existing w:pPr, w:rPr or w:sectPr. The replace_*
 * functions drop a properties element at the head of a paragraph or run before prepending a new
 * one, so that element stays first. Text bound for a w:t, an attribute or text content goes
 * through resume::printable_text unless is_printable already accepts it, and append_run_text also
 * splits the text at tabs and line ends.
 */
#include "docx/wordml.h"

#include "docx/xml_part.h"
#include "resume/printable_text.h"

namespace quillory::docx::ooxml {

namespace {

const char* alignment_name(Alignment alignment) {
    // left/right rather than start/end: older Word versions refuse the latter.
    switch (alignment) {
        case Alignment::left:
            return "left";
        case Alignment::center:
            return "center";
        case Alignment::right:
            return "right";
        case Alignment::both:
            return "both";
    }
    // Reached only with a value outside the enumerators, which falls back to left.
    return "left";
}

const char* line_rule_name(LineRule rule) {
    switch (rule) {
        case LineRule::automatic:
            return "auto";
        case LineRule::exact:
            return "exact";
        case LineRule::at_least:
            return "atLeast";
    }
    return "auto";
}

// w:numPr: ilvl, numId.
void append_numbering(pugi::xml_node parent, const NumberingReference& numbering) {
    pugi::xml_node element = parent.append_child("w:numPr");
    append_valued(element, "w:ilvl", numbering.level);
    append_valued(element, "w:numId", numbering.numbering_id);
}

void append_bottom_border(pugi::xml_node parent, const BottomBorder& border) {
    pugi::xml_node bottom = parent.append_child("w:pBdr").append_child("w:bottom");
    set_value(bottom, "w:val", "single");
    set_value(bottom, "w:sz", border.size);
    set_value(bottom, "w:space", border.space);
    set_value(bottom, "w:color", border.color.c_str());
}

void append_right_tab(pugi::xml_node parent, int position) {
    pugi::xml_node tab = parent.append_child("w:tabs").append_child("w:tab");
    set_value(tab, "w:val", "right");
    // w:pos is in twentieths of a point, so a position of 9360 sits 6.5 inches from the left
    // indent.
    set_value(tab, "w:pos", position);
}

void append_spacing(pugi::xml_node parent, const Spacing& spacing) {
    pugi::xml_node element = parent.append_child("w:spacing");
    // Each attribute is optional, so an all-empty Spacing still writes a bare w:spacing element.
    if (spacing.before) set_value(element, "w:before", *spacing.before);
    if (spacing.after) set_value(element, "w:after", *spacing.after);
    // w:lineRule is written only together with w:line; without a line value no rule is written.
    if (spacing.line) {
        set_value(element, "w:line", *spacing.line);
        element.append_attribute("w:lineRule").set_value(line_rule_name(spacing.line_rule));
    }
}

void append_indent(pugi::xml_node parent, const Indent& indent) {
    pugi::xml_node element = parent.append_child("w:ind");
    if (indent.left) set_value(element, "w:left", *indent.left);
    if (indent.hanging) set_value(element, "w:hanging", *indent.hanging);
}

void append_fonts(pugi::xml_node parent, const std::string& font) {
    pugi::xml_node element = parent.append_child("w:rFonts");
    // Sets the same font for the ASCII and high-ANSI ranges only; other ranges are not set here.
    set_text_attribute(element, "w:ascii", font);
    set_text_attribute(element, "w:hAnsi", font);
}

// w:t for one piece of text between tabs and line ends.
void append_text_piece(pugi::xml_node run, std::string_view piece) {
    // An empty piece, such as the one between two adjacent tabs, writes no w:t.
    if (piece.empty()) return;
    pugi::xml_node text = run.append_child("w:t");
    // Without xml:space="preserve" a reader may drop a piece's leading or trailing spaces.
    if (piece.front() == ' ' || piece.back() == ' ') text.append_attribute("xml:space").set_value("preserve");
    text.append_child(pugi::node_pcdata).set_value(piece.data(), piece.size());
}

}  // namespace

void write_paragraph_properties(pugi::xml_node properties, const ParagraphProperties& values) {
    // The children are appended in the order the schema fixes for w:pPr, and moving a line can
    // make Word reject the part.
    if (!values.style_id.empty()) append_valued(properties, "w:pStyle", values.style_id.c_str());
    if (values.keep_next) properties.append_child("w:keepNext");
    if (values.keep_lines) properties.append_child("w:keepLines");
    if (values.numbering) append_numbering(properties, *values.numbering);
    if (values.bottom_border) append_bottom_border(properties, *values.bottom_border);
    if (values.right_tab) append_right_tab(properties, *values.right_tab);
    if (values.spacing) append_spacing(properties, *values.spacing);
    if (values.indent) append_indent(properties, *values.indent);
    if (values.alignment) append_valued(properties, "w:jc", alignment_name(*values.alignment));
    if (values.outline_level) append_valued(properties, "w:outlineLvl", *values.outline_level);
}

void write_run_properties(pugi::xml_node properties, const RunProperties& values) {
    // Uses the w:rPr schema order as well; only Underline::single writes w:u, and any other value
    // writes nothing.
    if (!values.font.empty()) append_fonts(properties, values.font);
    if (values.bold) properties.append_child("w:b");
    if (!values.color.empty()) append_valued(properties, "w:color", values.color.c_str());
    if (values.size) append_valued(properties, "w:sz", *values.size);
    if (values.underline == Underline::single) append_valued(properties, "w:u", "single");
}

void write_section_properties(pugi::xml_node properties, const SectionProperties& values) {
    const auto reference = [&](const char* type, const std::string& relationship) {
        // An empty relationship id writes no reference, so a document without headers has none.
        if (relationship.empty()) return;
        pugi::xml_node header = properties.append_child("w:headerReference");
        header.append_attribute("w:type").set_value(type);
        header.append_attribute("r:id").set_value(relationship.c_str());
    };
    reference("default", values.default_header_relationship);
    reference("first", values.first_header_relationship);
    // The order w:pgSz, w:pgMar, w:cols, w:titlePg, w:docGrid follows the schema's sequence for
    // w:sectPr.
    pugi::xml_node size = properties.append_child("w:pgSz");
    set_value(size, "w:w", values.page_size.width);
    set_value(size, "w:h", values.page_size.height);

    // Word fails on a w:pgMar that lacks any of the seven.
    pugi::xml_node margins = properties.append_child("w:pgMar");
    set_value(margins, "w:top", values.margins.top);
    set_value(margins, "w:right", values.margins.right);
    set_value(margins, "w:bottom", values.margins.bottom);
    set_value(margins, "w:left", values.margins.left);
    set_value(margins, "w:header", values.margins.header);
    set_value(margins, "w:footer", values.margins.footer);
    set_value(margins, "w:gutter", values.margins.gutter);

    pugi::xml_node columns = properties.append_child("w:cols");
    set_value(columns, "w:space", values.column_space);
    if (values.title_page) properties.append_child("w:titlePg");
    pugi::xml_node grid = properties.append_child("w:docGrid");
    set_value(grid, "w:linePitch", values.line_pitch);
}

void replace_paragraph_properties(pugi::xml_node paragraph, const ParagraphProperties& values) {
    pugi::xml_node old = paragraph.first_child();
    // Only a w:pPr in first position is found, which holds because the properties element is
    // always prepended.
    if (old && std::string_view(old.name()) == "w:pPr") paragraph.remove_child(old);
    // Empty values leave no w:pPr at all rather than an empty element.
    if (!values.empty()) write_paragraph_properties(paragraph.prepend_child("w:pPr"), values);
}

void replace_run_properties(pugi::xml_node run, const RunProperties& values) {
    pugi::xml_node old = run.first_child();
    if (old && std::string_view(old.name()) == "w:rPr") run.remove_child(old);
    if (!values.empty()) write_run_properties(run.prepend_child("w:rPr"), values);
}

void append_run_text(pugi::xml_node run, std::string_view text) {
    std::string safe;
    // The copy is made only when it is needed; `safe` outlives the loop, and `text` then views it.
    if (!resume::is_printable(text)) {
        safe = resume::printable_text(text);
        text = safe;
    }
    std::size_t start = 0;
    // Each tab, CR or LF ends a piece. For example, "a\tb\n" gives w:t a, w:tab, w:t b, w:br, and
    // the empty trailing piece writes nothing.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\t' && c != '\n' && c != '\r') continue;
        append_text_piece(run, text.substr(start, i - start));
        run.append_child(c == '\t' ? "w:tab" : "w:br");
        start = i + 1;
    }
    append_text_piece(run, text.substr(start));
}

void set_text_content(pugi::xml_node element, std::string_view text) {
    // Unlike append_run_text, tabs and line ends stay as characters here and are not converted.
    pugi::xml_node content = element.append_child(pugi::node_pcdata);
    if (resume::is_printable(text)) {
        content.set_value(text.data(), text.size());
    } else {
        const std::string safe = resume::printable_text(text);
        content.set_value(safe.data(), safe.size());
    }
}

void set_text_attribute(pugi::xml_node element, const char* name, std::string_view value) {
    pugi::xml_attribute attribute = element.append_attribute(name);
    // Attribute values go through the same filter, and pugixml escapes quotes, ampersands and
    // angle brackets when it saves.
    if (resume::is_printable(value)) {
        attribute.set_value(value.data(), value.size());
    } else {
        const std::string safe = resume::printable_text(value);
        attribute.set_value(safe.data(), safe.size());
    }
}

}  // namespace quillory::docx::ooxml
