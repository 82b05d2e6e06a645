/*
 * Builds a .docx package from in-memory WordprocessingML trees. StoryPart owns one part's pugixml
 * tree plus deques of ParagraphState and RunState, and Paragraph and Run are handles that point
 * into those deques, so each setter updates the cached properties and the XML together. Document
 * owns the body part, up to two header parts and the section properties, and rebuilds the body's
 * w:sectPr whenever a header is added. package() serialises every part, derives
 * [Content_Types].xml from the same list of parts, and zips them with the content types first.
 */
#include "docx/document.h"

#include "docx/xml_part.h"
#include "docx/zip_writer.h"

namespace quillory::docx::ooxml {

namespace {

constexpr std::string_view main_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr std::string_view styles_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml";
constexpr std::string_view numbering_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
constexpr std::string_view settings_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
constexpr std::string_view header_content_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml";
constexpr std::string_view core_content_type = "application/vnd.openxmlformats-package.core-properties+xml";
constexpr std::string_view app_content_type = "application/vnd.openxmlformats-officedocument.extended-properties+xml";
constexpr std::string_view relationships_content_type = "application/vnd.openxmlformats-package.relationships+xml";

// One file of the package: its path inside the ZIP (no leading slash), its content type and its
// serialised XML.
struct PartText {
    std::string name;
    std::string_view content_type;  // empty: covered by a Default (the .rels parts)
    std::string text;
};

// Adds two Defaults keyed by extension, then an Override for each typed part with a slash put in
// front of its name; for example, word/styles.xml becomes PartName /word/styles.xml.
std::string content_types_text(const std::vector<PartText>& parts) {
    pugi::xml_document xml;
    pugi::xml_node root = start_part(xml, "Types");
    root.append_attribute("xmlns").set_value("http://schemas.openxmlformats.org/package/2006/content-types");
    const auto add_default = [&](const char* extension, std::string_view type) {
        pugi::xml_node element = root.append_child("Default");
        element.append_attribute("Extension").set_value(extension);
        element.append_attribute("ContentType").set_value(type.data(), type.size());
    };
    add_default("rels", relationships_content_type);
    add_default("xml", "application/xml");
    // An Override for every part, even where the Default would do: a part read
    // with the wrong type (a header as plain XML) is lost.
    for (const PartText& part : parts) {
        if (part.content_type.empty()) continue;
        pugi::xml_node element = root.append_child("Override");
        element.append_attribute("PartName").set_value(("/" + part.name).c_str());
        element.append_attribute("ContentType").set_value(part.content_type.data(), part.content_type.size());
    }
    return part_text(xml);
}

// word/header1.xml -> word/_rels/header1.xml.rels
std::string relationships_part_name(const std::string& part_name) {
    // With no slash the part is at the root, so x.xml becomes _rels/x.xml.rels.
    const std::size_t slash = part_name.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part_name.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part_name : part_name.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

// header1.xml for a part in the same folder as word/document.xml.
std::string file_name(const std::string& part_name) {
    // Strips the folder, because relationship targets are relative to the source part's folder and
    // every header lives in word/ beside document.xml.
    const std::size_t slash = part_name.rfind('/');
    return slash == std::string::npos ? part_name : part_name.substr(slash + 1);
}

}  // namespace

// --- Run ---

pugi::xml_node Run::element() const { return state_->element; }
const RunProperties& Run::properties() const { return state_->properties; }

// The cached copy and the w:rPr are replaced together, so properties() always describes what the
// XML holds.
void Run::set_properties(const RunProperties& values) {
    state_->properties = values;
    replace_run_properties(state_->element, values);
}

// --- Paragraph ---

pugi::xml_node Paragraph::element() const { return state_->element; }
const ParagraphProperties& Paragraph::properties() const { return state_->properties; }

Run Paragraph::add_run(std::string_view text) {
    // The state lives in the part's deque, which does not move elements on emplace_back, so the
    // pointer kept here and in the returned Run stays valid.
    RunState& run = part_->runs_.emplace_back();
    run.element = state_->element.append_child("w:r");
    append_run_text(run.element, text);
    state_->runs.push_back(&run);
    return Run(&run);
}

void Paragraph::add_field(std::string_view instruction, std::string_view shown, const RunProperties& look) {
    // The instruction passes through set_text_attribute's printable filter; the shown result is a
    // single run inside the field that runs() does not list.
    pugi::xml_node field = state_->element.append_child("w:fldSimple");
    set_text_attribute(field, "w:instr", instruction);
    pugi::xml_node run = field.append_child("w:r");
    if (!look.empty()) write_run_properties(run.append_child("w:rPr"), look);
    append_run_text(run, shown);
}

std::vector<Run> Paragraph::runs() const {
    std::vector<Run> runs;
    runs.reserve(state_->runs.size());
    for (RunState* run : state_->runs) runs.push_back(Run(run));
    return runs;
}

void Paragraph::clear_content() {
    pugi::xml_node child = state_->element.first_child();
    while (child) {
        // next is read before the removal, because remove_child frees child and its sibling link
        // with it; only w:pPr survives, so style and formatting remain.
        pugi::xml_node next = child.next_sibling();
        if (std::string_view(child.name()) != "w:pPr") state_->element.remove_child(child);
        child = next;
    }
    // The removed runs' states stay in the part's deque, unreachable: handles
    // are never invalidated, and a header is cleared once per document.
    state_->runs.clear();
}

void Paragraph::set_properties(const ParagraphProperties& values) {
    state_->properties = values;
    replace_paragraph_properties(state_->element, values);
}

// Starts from the current properties so that spacing, borders and the rest survive a style change;
// set_properties then rewrites the whole w:pPr.
void Paragraph::set_style(std::string style_id) {
    ParagraphProperties values = state_->properties;
    values.style_id = std::move(style_id);
    set_properties(values);
}

// --- StoryPart ---

StoryPart::StoryPart(std::string name, const char* root_name) : name_(std::move(name)) {
    // Both namespaces are declared on the root, so w: and r: prefixes resolve anywhere in the
    // part.
    pugi::xml_node root = start_part(xml_, root_name);
    root.append_attribute("xmlns:w").set_value(wordprocessing_namespace);
    root.append_attribute("xmlns:r").set_value(relationships_namespace);
    // For the main document, paragraphs go into w:body and a w:sectPr is created at once as its
    // last child; a header's paragraphs sit directly under w:hdr, and section_properties_ stays
    // null.
    if (std::string_view(root_name) == "w:document") {
        container_ = root.append_child("w:body");
        section_properties_ = container_.append_child("w:sectPr");
    } else {
        container_ = root;
    }
}

Paragraph StoryPart::add_paragraph(std::string_view text, std::string_view style_id) {
    ParagraphState& state = paragraphs_.emplace_back();
    // Inserting before w:sectPr keeps it the body's last child; a header has no w:sectPr, so its
    // paragraph is simply appended.
    state.element = section_properties_ ? container_.insert_child_before("w:p", section_properties_)
                                        : container_.append_child("w:p");
    Paragraph paragraph(this, &state);
    // An empty style id writes no w:pPr and an empty text adds no run, so add_paragraph() with no
    // arguments gives a bare w:p.
    if (!style_id.empty()) paragraph.set_style(std::string(style_id));
    if (!text.empty()) paragraph.add_run(text);
    return paragraph;
}

// at() throws std::out_of_range for an index past the paragraphs added so far; a new header holds
// exactly one paragraph, at index 0.
Paragraph StoryPart::paragraph(std::size_t index) { return Paragraph(this, &paragraphs_.at(index)); }

// --- Document ---

Document::Document() : Document(resume::look_of(resume::Design::classic), resume::Paper::letter) {}

Document::Document(const resume::Look& look, resume::Paper paper)
    : defaults_(look.defaults),
      bullet_(look.bullet),
      styles_(blank_styles(look)),
      section_(blank_section(look, paper)),
      body_("word/document.xml", "w:document") {
    // Fixed order, so the ids of these three never depend on what is written.
    body_.relationships().add(relationship_type::styles, "styles.xml");
    body_.relationships().add(relationship_type::numbering, "numbering.xml");
    body_.relationships().add(relationship_type::settings, "settings.xml");
    // Writes the first w:sectPr, with page size and margins but no header references, so a
    // document packaged without headers is still complete.
    rewrite_section_properties();
}

StoryPart& Document::default_header() {
    // Created once; later calls return the same part. If no body link was added before, the
    // header's relationship is rId4, after the three fixed ones.
    if (!header_) {
        header_ = std::make_unique<StoryPart>("word/header1.xml", "w:hdr");
        // A header must hold at least one paragraph.
        header_->add_paragraph();
        // The id is stored in section_ and the w:sectPr is rebuilt, because
        // write_section_properties emits a header reference only for a non-empty id.
        section_.default_header_relationship =
            body_.relationships().add(relationship_type::header, file_name(header_->name()));
        rewrite_section_properties();
    }
    return *header_;
}

StoryPart& Document::first_page_header() {
    if (!first_header_) {
        // The default header keeps the first name, so a document with both
        // has header1.xml for the pages after the first.
        default_header();
        // In a fresh document this gives rId4 to header1.xml (default) and rId5 to header2.xml
        // (first page).
        first_header_ = std::make_unique<StoryPart>("word/header2.xml", "w:hdr");
        first_header_->add_paragraph();
        section_.first_header_relationship =
            body_.relationships().add(relationship_type::header, file_name(first_header_->name()));
        // w:titlePg makes a reader use the first-page header on page one; without it the "first"
        // reference is not used.
        section_.title_page = true;
        rewrite_section_properties();
    }
    return *first_header_;
}

void Document::set_properties(std::string title, std::string author) {
    // Kept until package(), which passes both to the core properties part.
    title_ = std::move(title);
    author_ = std::move(author);
}

void Document::rewrite_section_properties() {
    pugi::xml_node properties = body_.section_properties();
    // Every child is removed and the section is written anew from section_, so repeated calls
    // never duplicate header references.
    properties.remove_children();
    write_section_properties(properties, section_);
}

base::Result<std::string> Document::package(std::string_view moment) const {
    // A given moment fixes the date written into core.xml; an empty one reads the current time.
    const std::string now = moment.empty() ? current_moment() : std::string(moment);

    // Built fresh on each call: rId1 is the main document, rId2 the core properties and rId3 the
    // app properties.
    Relationships package_relationships;
    package_relationships.add(relationship_type::office_document, body_.name());
    package_relationships.add(relationship_type::core_properties, "docProps/core.xml");
    package_relationships.add(relationship_type::extended_properties, "docProps/app.xml");

    std::vector<PartText> parts;
    // The .rels parts carry no content type; the rels Default covers them, and content_types_text
    // skips them.
    parts.push_back({"_rels/.rels", {}, package_relationships.to_xml()});
    parts.push_back({body_.name(), main_content_type, part_text(body_.xml())});
    parts.push_back({relationships_part_name(body_.name()), {}, body_.relationships().to_xml()});
    parts.push_back({"word/styles.xml", styles_content_type, styles_part_text(styles_, defaults_)});
    parts.push_back({"word/numbering.xml", numbering_content_type, numbering_part_text(bullet_)});
    parts.push_back({"word/settings.xml", settings_content_type, settings_part_text()});
    // Default header first, then the first-page header; a header's .rels part is added only when
    // it has relationships, as when the header holds a link.
    for (const StoryPart* header : {header_.get(), first_header_.get()}) {
        if (!header) continue;
        parts.push_back({header->name(), header_content_type, part_text(header->xml())});
        if (!header->relationships().empty())
            parts.push_back({relationships_part_name(header->name()), {}, header->relationships().to_xml()});
    }
    parts.push_back({"docProps/core.xml", core_content_type, core_properties_part_text(now, title_, author_)});
    parts.push_back({"docProps/app.xml", app_content_type, app_properties_part_text()});

    // [Content_Types].xml first: file-type sniffers look at the first entry only.
    const std::string content_types = content_types_text(parts);
    std::vector<ZipEntry> entries;
    entries.push_back({"[Content_Types].xml", content_types});
    // Entry names are the part names without a slash, the same names the Overrides carry with one.
    for (const PartText& part : parts) entries.push_back({part.name, part.text});
    return write_zip(entries);
}

}  // namespace quillory::docx::ooxml
