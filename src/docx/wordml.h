#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

// Formatting of WordprocessingML paragraphs, runs and sections as plain
// values, and the functions that write them. Word drops (desktop) or refuses
// (web) property children that are out of schema order, so each element is
// written by one function that appends its children in that order; callers
// never add property children one by one.
namespace quillory::docx::ooxml {

inline constexpr const char* wordprocessing_namespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr const char* relationships_namespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

enum class Alignment { left, center, right, both };
enum class LineRule { automatic, exact, at_least };
enum class Underline { none, single };

// Twentieths of a point, except `line` under the automatic rule: 240ths of a line.
struct Spacing {
    std::optional<int> before;
    std::optional<int> after;
    std::optional<int> line;
    LineRule line_rule = LineRule::automatic;
    friend bool operator==(const Spacing&, const Spacing&) = default;
};

// Twentieths of a point.
struct Indent {
    std::optional<int> left;
    std::optional<int> hanging;
    friend bool operator==(const Indent&, const Indent&) = default;
};

// A line under the paragraph: `size` in eighths of a point, `space` in points
// between the text and the line.
struct BottomBorder {
    int size = 4;
    int space = 1;
    std::string color;  // RRGGBB
    friend bool operator==(const BottomBorder&, const BottomBorder&) = default;
};

struct NumberingReference {
    int level = 0;
    int numbering_id = 0;
    friend bool operator==(const NumberingReference&, const NumberingReference&) = default;
};

struct ParagraphProperties {
    std::string style_id;  // empty: the default paragraph style
    bool keep_next = false;
    bool keep_lines = false;
    std::optional<NumberingReference> numbering;
    std::optional<BottomBorder> bottom_border;
    std::optional<int> right_tab;  // a right-aligned tab stop, in twentieths of a point
    std::optional<Spacing> spacing;
    std::optional<Indent> indent;
    std::optional<Alignment> alignment;
    std::optional<int> outline_level;

    bool empty() const { return *this == ParagraphProperties{}; }
    friend bool operator==(const ParagraphProperties&, const ParagraphProperties&) = default;
};

struct RunProperties {
    std::string font;  // ascii and high-ANSI ranges; empty: inherited. Other script ranges are left alone.
    bool bold = false;
    std::string color;        // RRGGBB; empty: inherited
    std::optional<int> size;  // half-points
    Underline underline = Underline::none;

    bool empty() const { return *this == RunProperties{}; }
    friend bool operator==(const RunProperties&, const RunProperties&) = default;
};

// Twentieths of a point.
struct PageSize {
    int width = 0;
    int height = 0;
};
struct PageMargins {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
    int header = 0;
    int footer = 0;
    int gutter = 0;
};

struct SectionProperties {
    std::string default_header_relationship;  // empty: no page header
    std::string first_header_relationship;    // empty: the first page has the default header
    PageSize page_size;
    PageMargins margins;
    int column_space = 720;
    int line_pitch = 360;
    bool title_page = false;  // the first page takes the first-page header
};

// Fill an empty w:pPr, w:rPr or w:sectPr element.
void write_paragraph_properties(pugi::xml_node properties, const ParagraphProperties& values);
void write_run_properties(pugi::xml_node properties, const RunProperties& values);
void write_section_properties(pugi::xml_node properties, const SectionProperties& values);

// Replace the w:pPr (w:rPr) of a paragraph (run) with one holding `values`, as
// its first child; an element with empty values gets none.
void replace_paragraph_properties(pugi::xml_node paragraph, const ParagraphProperties& values);
void replace_run_properties(pugi::xml_node run, const RunProperties& values);

// Appends text to a w:r: w:t pieces, with w:tab for a tab and w:br for each LF
// and each CR (so CR LF gives two breaks, like any two line ends). Characters
// XML cannot hold are left out. A piece with a space at either end keeps it
// through xml:space="preserve".
void append_run_text(pugi::xml_node run, std::string_view text);

// Sets the text content of an element (a w:t, say) as it is, apart from the
// characters XML cannot hold, which are left out.
void set_text_content(pugi::xml_node element, std::string_view text);

// Sets an attribute whose value is text that may come from the user: characters
// XML cannot hold are left out.
void set_text_attribute(pugi::xml_node element, const char* name, std::string_view value);

}  // namespace quillory::docx::ooxml
