#pragma once

#include <deque>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "docx/blank_document.h"
#include "docx/relationships.h"
#include "docx/wordml.h"

// A WordprocessingML document in memory: Quillory's blank document, paragraphs
// and runs with their formatting, a default page header, relationships, and the
// finished package. Paragraph and Run are handles into their part; they stay
// valid as long as the Document lives.
namespace quillory::docx::ooxml {

class StoryPart;

// What a handle refers to: the element and the formatting its properties
// element was last written from.
struct RunState {
    pugi::xml_node element;
    RunProperties properties;
};
struct ParagraphState {
    pugi::xml_node element;
    ParagraphProperties properties;
    std::vector<RunState*> runs;
};

class Run {
public:
    pugi::xml_node element() const;
    const RunProperties& properties() const;
    void set_properties(const RunProperties& values);

private:
    friend class Paragraph;
    explicit Run(RunState* state) : state_(state) {}
    RunState* state_;
};

class Paragraph {
public:
    // The w:p element itself: raw WordprocessingML may be appended to it.
    pugi::xml_node element() const;
    // The part holding the paragraph, whose relationships its links use.
    StoryPart& part() const { return *part_; }

    // Appends a run holding `text` (tabs and line ends become w:tab and w:br).
    Run add_run(std::string_view text = {});
    // Appends a simple field (" PAGE ", say) whose result shows `shown` until
    // the reader works it out, in a run of the given look.
    void add_field(std::string_view instruction, std::string_view shown, const RunProperties& look);
    // The runs added through add_run, in order.
    std::vector<Run> runs() const;
    // Removes everything but the paragraph properties.
    void clear_content();

    const ParagraphProperties& properties() const;
    void set_properties(const ParagraphProperties& values);
    void set_style(std::string style_id);

private:
    friend class StoryPart;
    Paragraph(StoryPart* part, ParagraphState* state) : part_(part), state_(state) {}
    StoryPart* part_;
    ParagraphState* state_;
};

// A part that holds paragraphs: the main document (its w:body) or a header.
class StoryPart {
public:
    // `root_name` is "w:document" (paragraphs go into its w:body) or "w:hdr".
    StoryPart(std::string name, const char* root_name);
    StoryPart(const StoryPart&) = delete;
    StoryPart& operator=(const StoryPart&) = delete;

    // Appends a paragraph, before the body's closing section properties.
    // An empty style id leaves the default paragraph style.
    Paragraph add_paragraph(std::string_view text = {}, std::string_view style_id = {});
    Paragraph paragraph(std::size_t index);

    const std::string& name() const { return name_; }
    Relationships& relationships() { return relationships_; }
    const Relationships& relationships() const { return relationships_; }
    pugi::xml_document& xml() { return xml_; }
    const pugi::xml_document& xml() const { return xml_; }

    // The main document's w:sectPr, kept as the body's last child; null for a header.
    pugi::xml_node section_properties() const { return section_properties_; }

private:
    friend class Paragraph;
    std::string name_;
    pugi::xml_document xml_;
    pugi::xml_node container_;
    pugi::xml_node section_properties_;
    Relationships relationships_;
    // Deques: handles point into them, and growth must not move what they point at.
    std::deque<ParagraphState> paragraphs_;
    std::deque<RunState> runs_;
};

class Document {
public:
    // Quillory's blank document in a design's look on its paper: one section,
    // no body paragraphs, the styles "Normal", "heading 1" and "List Bullet",
    // no page header. Without arguments: Classic on Letter.
    Document();
    Document(const resume::Look& look, resume::Paper paper);

    StoryPart& body() { return body_; }

    // The first section's default page header, created (holding one empty
    // paragraph) the first time it is asked for.
    StoryPart& default_header();
    const StoryPart* header() const { return header_.get(); }
    // A header of its own for the first page, created (holding one empty
    // paragraph) the first time it is asked for; the default header then
    // starts on the second page.
    StoryPart& first_page_header();

    // The document's title and author in its properties; empty ones are left out.
    void set_properties(std::string title, std::string author);
    const std::vector<Style>& styles() const { return styles_; }

    // The .docx package. `moment` (W3CDTF) dates the document properties;
    // empty means now. Fails only when the ZIP library fails.
    base::Result<std::string> package(std::string_view moment = {}) const;

private:
    void rewrite_section_properties();

    resume::Style defaults_;
    resume::BulletLook bullet_;
    std::vector<Style> styles_;
    SectionProperties section_;
    StoryPart body_;
    std::unique_ptr<StoryPart> header_;
    std::unique_ptr<StoryPart> first_header_;
    std::string title_;
    std::string author_;
};

}  // namespace quillory::docx::ooxml
