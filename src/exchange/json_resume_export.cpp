/*
 * Turns a master résumé into a JSON Resume document and a report of where each section went.
 * Export::run passes each record to add in résumé order. add either spreads a section's content
 * over basics or one of the format's lists, or keeps the whole record for meta.quillory. Every
 * record becomes a Place in the layout in that same order, and items whose entry would not convert
 * back unchanged are stored as kept items on their place. finish then assembles the document once,
 * moving the accumulated state out.
 */
#include "exchange/json_resume_export.h"

#include <map>
#include <set>

#include "data/section.h"
#include "exchange/json_resume_basics.h"
#include "exchange/json_resume_entries.h"
#include "exchange/json_resume_fields.h"
#include "exchange/json_resume_layout.h"

namespace quillory::exchange {

namespace {

using namespace json_resume;

class Export {
public:
    Exported run(const data::MasterResume& resume) {
        // A null record is added as a default json::Value rather than skipped, so its position in
        // the order is still recorded.
        for (const data::SectionPtr& record : resume) add(record ? *record : json::Value());
        return finish();
    }

private:
    void add(const json::Value& record) {
        const json::String* title = data::title_of(record);
        const json::Array* content = data::content_of(record);
        const EntryMapping* mapping = title ? mapping_for_title(*title) : nullptr;
        const bool from_basics =
            title && (*title == data::personal_information_title || *title == data::objective_title);
        // A second record of a title already placed keeps its content whole, as does any record of another shape.
        if (!content || !(mapping || from_basics) || !mapped_.insert(std::string(*title)).second) {
            // Kept whole: the layout gets the record with an empty from and no kept items, and the
            // report names meta.quillory with the size of its content, or 0 when it has none.
            layout_.places.push_back(Place{record, {}, {}});
            report_.sections.push_back({title ? std::string(*title) : "(a record without a title)", "meta.quillory",
                                        content ? content->size() : 0});
            return;
        }
        Place place{record, from_basics ? "basics" : std::string(mapping->key), {}};
        // The stored record keeps its title and keys but an empty content array, because its items
        // now live in basics or the list and an import refills content from there.
        place.record.set("content", json::Value(json::Array{}));
        if (*title == data::personal_information_title)
            add_basics(place, personal_basics(*content), *content, personal_content);
        else if (*title == data::objective_title)
            add_basics(place, objective_basics(*content), *content, objective_content);
        else
            add_list(place, *mapping, *content);
        report_.sections.push_back({std::string(*title), place.from, content->size()});
        layout_.places.push_back(std::move(place));
    }

    void add_basics(Place& place, const json::Value& part, const json::Array& content,
                    json::Array (*content_of_basics)(const json::Value&)) {
        // Personal Information and Objective both write into the one shared basics object.
        for (const json::Member& member : *part.as_object()) basics_.set(member.key, member.value);
        // Round-trip check: when the part converts back to exactly the original content, basics
        // alone carries it. Otherwise the whole content array is kept, with no index, beside the
        // part it came from. That pair is what the import's kept_content compares against.
        if (content_of_basics(part) == content) return;
        place.kept.push_back(KeptItem{std::nullopt, part, json::Value(content)});
        ++report_.kept_items;
    }

    void add_list(Place& place, const EntryMapping& mapping, const json::Array& content) {
        // The list is looked up by the mapping's key and created empty on first use.
        json::Array& entries = lists_[std::string(mapping.key)];
        std::set<std::string, std::less<>> present;
        for (const json::Value& item : content) {
            json::Value entry = mapping.to_entry(item);
            const std::vector<json::Value> back = items_of(mapping, entry);
            // A repeated competency would be merged with the first on the way back.
            const json::String* text = item.as_string();
            const bool repeated = mapping.unique_items && text && !present.emplace(*text).second;
            // A kept item's index is the entry's position in the list, e.g. 2 when two entries
            // precede it. The entry itself is written to the list whether or not it is kept.
            if (repeated || back.size() != 1 || !(back.front() == item)) {
                place.kept.push_back(KeptItem{entries.size(), entry, item});
                ++report_.kept_items;
            }
            entries.push_back(std::move(entry));
        }
    }

    Exported finish() {
        json::Value document = json::Object{};
        // basics is written only when at least one member was set.
        if (!basics_.as_object()->empty()) document.set("basics", std::move(basics_));
        // The lists in the format's own order.
        for (const Field& field : top_level_fields()) {
            const auto list = lists_.find(field.name);
            // Empty lists are left out of the document.
            if (list != lists_.end() && !list->second.empty())
                document.set(field.name, json::Value(std::move(list->second)));
        }
        // meta is always written and holds only the layout, even for a résumé with no records.
        document.set("meta", json::Object{{layout_key, layout_value(layout_)}});
        return {std::move(document), std::move(report_)};
    }

    json::Value basics_ = json::Object{};
    std::map<std::string, json::Array, std::less<>> lists_;
    std::set<std::string, std::less<>> mapped_;
    Layout layout_;
    ExportReport report_;
};

}  // namespace

Exported export_json_resume(const data::MasterResume& resume) { return Export().run(resume); }

// Each section gives one indented line, with a note when it went to meta.quillory. A single line
// after them counts the kept items, and it is left out when there are none.
std::string export_report_text(const ExportReport& report) {
    std::string text;
    for (const ExportReport::Section& section : report.sections) {
        text += "  " + section.title + " -> " + section.place;
        if (section.place == "meta.quillory") text += " (JSON Resume has no place for it)";
        text += '\n';
    }
    if (report.kept_items == 1)
        text += "  1 item JSON Resume cannot hold exactly is kept as it is under meta.quillory\n";
    else if (report.kept_items > 1)
        text += "  " + std::to_string(report.kept_items) +
                " items JSON Resume cannot hold exactly are kept as they are under meta.quillory\n";
    return text;
}

}  // namespace quillory::exchange
