#pragma once

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// Reads a generated package back the way an office suite would meet it: the
// ZIP opened in memory, each part parsed as XML, paragraphs described by the
// formatting they carry.
namespace quillory::testing {

class DocxReader {
public:
    struct Entry {
        std::string name;
        std::string bytes;
    };

    // On a package that is not a readable ZIP, error() says why and entries() is empty.
    explicit DocxReader(std::string_view package);

    const std::string& error() const { return error_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const std::string* bytes(std::string_view name) const;
    bool has(std::string_view name) const { return bytes(name) != nullptr; }

    // The parsed part. Adds a test failure when it is missing or ill-formed.
    const pugi::xml_document& xml(std::string_view name) const;
    pugi::xml_node root(std::string_view name) const { return xml(name).document_element(); }

    // w:p children of the main document's w:body, and of the header part.
    std::vector<pugi::xml_node> body_paragraphs() const;
    std::vector<pugi::xml_node> header_paragraphs() const;
    // The text of each body paragraph, links included.
    std::vector<std::string> body_texts() const;

    // Target of a relationship of a part ("word/document.xml"), nullopt when absent.
    std::optional<std::string> relationship_target(std::string_view part, std::string_view id) const;

private:
    std::string error_;
    std::vector<Entry> entries_;
    mutable std::vector<std::pair<std::string, std::unique_ptr<pugi::xml_document>>> parsed_;
};

// The formatting a run carries directly.
struct RunLook {
    std::string text;  // w:t text, with "\t" for w:tab and "\n" for w:br
    bool bold = false;
    int size = 0;  // half-points, 0 when none
    std::string underline;
    std::string color;
    friend bool operator==(const RunLook&, const RunLook&) = default;
};

inline RunLook plain_run(std::string text) {
    RunLook look;
    look.text = std::move(text);
    return look;
}

// The formatting a paragraph carries directly.
struct ParagraphLook {
    std::string style;  // pStyle, empty for the default style
    std::string alignment;
    int left_indent = -1;  // -1: no w:ind
    std::string spacing;   // "line/lineRule/before/after", empty when no w:spacing
    bool has_properties = false;
    std::vector<RunLook> runs;  // direct w:r children only, links excluded
    std::string text() const;
};

RunLook describe_run(pugi::xml_node run);
ParagraphLook describe_paragraph(pugi::xml_node paragraph);

// "line/lineRule/before/after" of single spacing.
inline constexpr std::string_view single_spacing = "240/auto/0/0";

// All text of an element's w:t descendants, in document order.
std::string text_of(pugi::xml_node element);

// The text of an element as a reader shows it, in document order: w:t text,
// a tab for each w:tab and a line feed for each w:br; a PAGE field shows
// `page_number` when one is given, else the result it was written with.
std::string visible_text(pugi::xml_node element, int page_number = 0);

}  // namespace quillory::testing
