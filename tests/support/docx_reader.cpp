/*
 * Unpacks a package held in memory with libzip, copying each entry's bytes before closing the
 * archive, so later lookups search plain strings. XML parts are parsed with pugixml on first
 * request and cached for the reader's life; this keeps the nodes from root, body_paragraphs and
 * header_paragraphs valid. The free functions turn runs and paragraphs into comparable value
 * structs. They also gather text, either the bare w:t content or the text as shown, with tabs,
 * breaks and page numbers.
 */
#include "support/docx_reader.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace quillory::testing {

DocxReader::DocxReader(std::string_view package) {
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0, libzip uses the bytes without owning them. Every entry is read and the archive
    // closed before the constructor returns.
    zip_source_t* source = zip_source_buffer_create(package.data(), package.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        error_ = zip_error_strerror(&error);
        // On a failed open the source is still the caller's to free; after a successful open,
        // zip_close frees it.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        Entry entry{stat.name, std::string(stat.size, '\0')};
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        // A failed or short read still keeps the entry, its buffer sized from the stat, and error_
        // names the last such entry.
        if (!file || zip_fread(file, entry.bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
            error_ = "could not read " + entry.name;
        if (file) zip_fclose(file);
        entries_.push_back(std::move(entry));
    }
    zip_close(archive);
    zip_error_fini(&error);
}

const std::string* DocxReader::bytes(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) return &entry.bytes;
    return nullptr;
}

const pugi::xml_document& DocxReader::xml(std::string_view name) const {
    for (const auto& [parsed_name, document] : parsed_)
        if (parsed_name == name) return *document;
    auto document = std::make_unique<pugi::xml_document>();
    if (const std::string* text = bytes(name)) {
        const pugi::xml_parse_result result =
            document->load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
        if (!result)
            ADD_FAILURE() << name << " is not well-formed: " << result.description() << " at " << result.offset;
    } else {
        ADD_FAILURE() << "the package has no part " << name;
    }
    // Missing and ill-formed parts are cached too, as empty documents, so the failure is reported
    // once and root() then gives a null node with no children. unique_ptr keeps each document at
    // one address while parsed_ grows.
    parsed_.emplace_back(std::string(name), std::move(document));
    return *parsed_.back().second;
}

std::vector<pugi::xml_node> DocxReader::body_paragraphs() const {
    std::vector<pugi::xml_node> paragraphs;
    for (pugi::xml_node p : root("word/document.xml").child("w:body").children("w:p")) paragraphs.push_back(p);
    return paragraphs;
}

std::vector<std::string> DocxReader::body_texts() const {
    std::vector<std::string> texts;
    for (const pugi::xml_node paragraph : body_paragraphs()) texts.push_back(text_of(paragraph));
    return texts;
}

std::vector<pugi::xml_node> DocxReader::header_paragraphs() const {
    std::vector<pugi::xml_node> paragraphs;
    for (pugi::xml_node p : root("word/header1.xml").children("w:p")) paragraphs.push_back(p);
    return paragraphs;
}

std::optional<std::string> DocxReader::relationship_target(std::string_view part, std::string_view id) const {
    const std::string part_name(part);
    const std::size_t slash = part_name.rfind('/');
    // For "word/document.xml" this gives "word/_rels/document.xml.rels". A name without a slash
    // gives "_rels/name.rels", since npos + 1 wraps to 0.
    const std::string rels = part_name.substr(0, slash + 1) + "_rels/" + part_name.substr(slash + 1) + ".rels";
    pugi::xml_node relationship = root(rels).find_child_by_attribute("Relationship", "Id", std::string(id).c_str());
    if (!relationship) return std::nullopt;
    return std::string(relationship.attribute("Target").value());
}

RunLook describe_run(pugi::xml_node run) {
    RunLook look;
    for (pugi::xml_node child : run.children()) {
        const std::string_view name = child.name();
        if (name == "w:t") look.text += child.text().get();
        if (name == "w:tab") look.text += '\t';
        if (name == "w:br") look.text += '\n';
    }
    pugi::xml_node properties = run.child("w:rPr");
    if (pugi::xml_node bold = properties.child("w:b")) {
        const std::string_view value = bold.attribute("w:val").value();
        // A w:b with no value or an on value is bold; "0" or "false" is not, and no w:b at all
        // leaves false.
        look.bold = value.empty() || value == "1" || value == "true" || value == "on";
    }
    // A missing w:rPr is a null node, so these lookups give 0 and empty strings.
    look.size = properties.child("w:sz").attribute("w:val").as_int();
    look.underline = properties.child("w:u").attribute("w:val").value();
    look.color = properties.child("w:color").attribute("w:val").value();
    return look;
}

ParagraphLook describe_paragraph(pugi::xml_node paragraph) {
    ParagraphLook look;
    pugi::xml_node properties = paragraph.child("w:pPr");
    look.has_properties = properties;
    look.style = properties.child("w:pStyle").attribute("w:val").value();
    look.alignment = properties.child("w:jc").attribute("w:val").value();
    // A w:ind without w:left also gives -1.
    if (pugi::xml_node indent = properties.child("w:ind")) look.left_indent = indent.attribute("w:left").as_int(-1);
    if (pugi::xml_node spacing = properties.child("w:spacing")) {
        // Absent attributes leave empty fields: w:spacing with only w:after="120" gives "///120".
        look.spacing = std::string(spacing.attribute("w:line").value()) + "/" +
                       spacing.attribute("w:lineRule").value() + "/" + spacing.attribute("w:before").value() + "/" +
                       spacing.attribute("w:after").value();
    }
    // Runs inside w:hyperlink or other wrappers are not direct children and are left out.
    for (pugi::xml_node run : paragraph.children("w:r")) look.runs.push_back(describe_run(run));
    return look;
}

std::string ParagraphLook::text() const {
    std::string text;
    for (const RunLook& run : runs) text += run.text;
    return text;
}

std::string text_of(pugi::xml_node element) {
    std::string text;
    // Unlike ParagraphLook::text, this descends into links and any other wrapper.
    for (const pugi::xpath_node& t : element.select_nodes(".//w:t")) text += t.node().text().get();
    return text;
}

}  // namespace quillory::testing

namespace quillory::testing {

namespace {

void append_visible(pugi::xml_node node, int page_number, std::string& text) {
    for (pugi::xml_node child : node.children()) {
        const std::string_view name = child.name();
        if (name == "w:t") {
            text += child.text().get();
        } else if (name == "w:tab" && std::string_view(node.name()) == "w:r") {
            text += '\t';
        } else if (name == "w:br") {
            text += '\n';
        } else if (name == "w:fldSimple" && page_number > 0 &&
                   std::string_view(child.attribute("w:instr").value()).find("PAGE") != std::string_view::npos) {
            text += std::to_string(page_number);
        } else if (name != "w:pPr" && name != "w:rPr") {
            append_visible(child, page_number, text);
        }
    }
}

}  // namespace

std::string visible_text(pugi::xml_node element, int page_number) {
    std::string text;
    append_visible(element, page_number, text);
    return text;
}

}  // namespace quillory::testing
