/*
 * Turns a résumé outline and its chosen design and paper into JSON text, and reads that text back
 * into an OutlineRequest. outline_to_json writes design, paper, applicant_name and a blocks array,
 * in which each block has its kind name, its spans (text and optional link), an optional date and
 * an optional keep_with_next. Every text it writes goes through text_value, so it comes out as
 * printable_text gives it. outline_from_json checks the design, the paper and the blocks array,
 * then reads each block with block_from. The first block that fails makes the whole read fail with
 * that block's reason.
 */
#include "resume/outline_json.h"

#include <array>

#include "json/reader.h"
#include "json/writer.h"
#include "resume/printable_text.h"

namespace quillory::resume {

namespace {

using json::Value;

// Indexed by the numeric BlockKind value: writing looks up kind_names[kind] and reading turns a
// name's position back into a BlockKind, so the order here must follow the enum's order.
constexpr std::array<std::string_view, block_kind_count> kind_names{
    "name",  "contact_line",     "closing",   "heading",     "plain", "education_title",
    "education_detail", "item_line", "record_line", "bullet"};

// Copies through printable_text only when the text would change, so the common all-printable text
// goes in as it is.
Value text_value(std::string_view text) {
    return is_printable(text) ? Value(text) : Value(printable_text(text));
}

// A key that is absent and a key whose value is not a string both give nullptr, so a wrong type
// reads as missing.
const json::String* text_member(const Value& object, std::string_view key) {
    const Value* member = object.find(key);
    return member ? member->as_string() : nullptr;
}

// A block needs a string kind that is one of kind_names. Spans, date and keep_with_next are
// optional, but each span that is present must carry string text.
base::Result<Block> block_from(const Value& record) {
    const json::String* kind = text_member(record, "kind");
    if (!kind) return base::fail("a block has no kind");
    Block block;
    std::size_t index = 0;
    while (index < kind_names.size() && kind_names[index] != std::string_view(*kind)) ++index;
    if (index == kind_names.size()) return base::fail("unknown block kind '" + std::string(*kind) + "'");
    block.kind = static_cast<BlockKind>(index);
    // A missing or non-array "spans" gives a block with no spans rather than a failure.
    if (const Value* spans = record.find("spans"); spans && spans->is_array()) {
        for (const Value& span : *spans->as_array()) {
            const json::String* text = text_member(span, "text");
            if (!text) return base::fail("a span has no text");
            Span made{std::string(*text), std::nullopt};
            // A link that is absent or not a string leaves the span without a link.
            if (const json::String* link = text_member(span, "link")) made.link = std::string(*link);
            block.spans.push_back(std::move(made));
        }
    }
    // A non-string date is ignored, and the block keeps its default date.
    if (const json::String* date = text_member(record, "date")) block.date = std::string(*date);
    // Only a boolean value is taken; any other type leaves the default.
    if (const Value* keep = record.find("keep_with_next"); keep && keep->as_bool()) block.keep_with_next = *keep->as_bool();
    return block;
}

}  // namespace

// Spans are always written, even as an empty array. The date is written only when non-empty, and
// keep_with_next only when true, so reading back restores the same defaults for the fields it
// leaves out.
std::string outline_to_json(const ResumeOutline& outline, const DocumentChoice& choice) {
    json::Array blocks;
    blocks.reserve(outline.blocks.size());
    for (const Block& block : outline.blocks) {
        Value record{json::Object{}};
        record.set("kind", Value(kind_names[static_cast<std::size_t>(block.kind)]));
        json::Array spans;
        for (const Span& span : block.spans) {
            Value made{json::Object{}};
            made.set("text", text_value(span.text));
            if (span.link) made.set("link", text_value(*span.link));
            spans.push_back(std::move(made));
        }
        record.set("spans", Value(std::move(spans)));
        if (!block.date.empty()) record.set("date", text_value(block.date));
        if (block.keep_with_next) record.set("keep_with_next", Value(true));
        blocks.push_back(std::move(record));
    }
    Value document{json::Object{}};
    document.set("design", Value(design_name(choice.design)));
    document.set("paper", Value(paper_name(choice.paper)));
    document.set("applicant_name", text_value(outline.applicant_name));
    document.set("blocks", Value(std::move(blocks)));
    return json::write_json(document);
}

// The parser's own failure is passed on unchanged. After that the checks run in order: object,
// design, paper, blocks.
base::Result<OutlineRequest> outline_from_json(std::string_view json) {
    const auto parsed = json::parse_json(json);
    if (!parsed) return parsed.failure();
    if (!parsed->is_object()) return base::fail("the outline is not an object");
    OutlineRequest request;
    const json::String* design = text_member(*parsed, "design");
    const json::String* paper = text_member(*parsed, "paper");
    // A missing name and an unknown name both become nullopt, so both fail below with the same
    // message.
    const auto chosen_design = design ? design_from_name(*design) : std::nullopt;
    const auto chosen_paper = paper ? paper_from_name(*paper) : std::nullopt;
    if (!chosen_design) return base::fail("the outline names no known design");
    if (!chosen_paper) return base::fail("the outline names no known paper size");
    request.choice = DocumentChoice{*chosen_design, *chosen_paper};
    // A missing applicant_name is not an error; the outline keeps its default name.
    if (const json::String* name = text_member(*parsed, "applicant_name"))
        request.outline.applicant_name = std::string(*name);
    const Value* blocks = parsed->find("blocks");
    if (!blocks || !blocks->is_array()) return base::fail("the outline has no list of blocks");
    request.outline.blocks.reserve(blocks->as_array()->size());
    for (const Value& record : *blocks->as_array()) {
        auto block = block_from(record);
        // Stops at the first bad block and returns its reason, so no partial outline is ever
        // returned.
        if (!block) return block.failure();
        request.outline.blocks.push_back(std::move(block).value());
    }
    return request;
}

}  // namespace quillory::resume
