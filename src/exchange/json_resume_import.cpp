/*
 * Turns a parsed JSON Resume document back into a master résumé plus a report. import_json_resume
 * first rejects documents of the wrong shape. Import::run then reads the optional meta.quillory
 * layout and builds Personal Information and Objective from basics. It builds one section per
 * entry mapping into built_, keyed by title, and reports members it could not place. assemble puts
 * the built contents into the layout's records in their stored order, then appends the remaining
 * sections in section_order. Kept items replace conversion for entries that still match them, so
 * an exported résumé can come back unchanged.
 */
#include "exchange/json_resume_import.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "data/item_text.h"
#include "data/section.h"
#include "exchange/entry_text.h"
#include "exchange/json_resume_basics.h"
#include "exchange/json_resume_entries.h"
#include "exchange/json_resume_fields.h"
#include "exchange/json_resume_layout.h"
#include "exchange/standard_sections.h"

namespace quillory::exchange {

namespace {

using namespace json_resume;

constexpr std::string_view not_a_field = "not a JSON Resume field";
// At most this many shape problems are quoted in a failure message.
constexpr std::size_t shown_problems = 5;

// Describe the file rather than the résumé, so leaving them out loses nothing.
bool is_file_detail(std::string_view top_key, std::string_view key) {
    // At the top level only $schema counts as a file detail. Within meta the format's file fields
    // and the layout key count, so meta.quillory itself is never reported as left out.
    if (top_key.empty()) return key == "$schema";
    return top_key == "meta" && (key == "canonical" || key == "version" || key == "lastModified" || key == layout_key);
}

// The member fields of the named field, or an empty span when the format has no such field.
std::span<const Field> members_of(std::span<const Field> fields, std::string_view name) {
    const Field* field = find_field(fields, name);
    return field ? field->members : std::span<const Field>{};
}

// How a report names an entry: its list, its number and what it became, e.g. "work 2 (Developer, Acme)".
std::string entry_label(std::string_view key, std::size_t index, const std::vector<json::Value>& items) {
    // Entries are numbered from 1. When the first item is a non-empty array, its first element is
    // shown. The subtitle goes through shown_value and loses its first and last characters before
    // it is put in parentheses.
    std::string label = std::string(key) + ' ' + std::to_string(index + 1);
    if (items.empty()) return label;
    const json::Value& first = items.front();
    const json::Value& shown = first.is_array() && !first.as_array()->empty() ? first.as_array()->front() : first;
    const std::string text = item_parts(shown).subtitle;
    if (text.empty()) return label;
    const std::string cut = shown_value(json::Value(text));
    return label + " (" + cut.substr(1, cut.size() - 2) + ")";
}

class Import {
public:
    explicit Import(const json::Value& document) : document_(document) {}

    Imported run() {
        // A layout that fails to read is noted and ignored, leaving layout_ empty, so every
        // section is built afresh. A document without meta.quillory gives an empty optional and no
        // note.
        if (auto layout = read_layout(document_); !layout)
            report_.notes.push_back("meta.quillory was not used: " + layout.error());
        else
            layout_ = std::move(layout).value();
        const json::Value* basics = document_.find("basics");
        // A missing or non-object basics is read as an empty object, so both basics sections are
        // still built.
        read_basics(basics && basics->is_object() ? *basics : json::Value(json::Object{}));
        for (const EntryMapping& mapping : entry_mappings()) read_list(mapping);
        report_unknown(document_, top_level_fields(), "", "the file");
        if (const json::Value* meta = document_.find("meta"); meta && meta->is_object())
            report_unknown(*meta, members_of(top_level_fields(), "meta"), "meta", "meta");
        return assemble();
    }

private:
    void left_out(std::string where, std::string what, std::string_view why) {
        report_.left_out.push_back({std::move(where), std::move(what), std::string(why)});
    }

    // Members of `object` with content that the format does not have there.
    void report_unknown(const json::Value& object, std::span<const Field> fields, std::string_view top_key,
                        const std::string& where) {
        // A member is reported only when the format lacks it here, it is not a file detail, and
        // has_content holds for it.
        for (const json::Member& member : *object.as_object())
            if (!find_field(fields, member.key) && !is_file_detail(top_key, member.key) && has_content(member.value))
                left_out(where, std::string(member.key) + ' ' + shown_value(member.value), not_a_field);
    }

    // Members of `entry` with content that the mapping does not read.
    void report_unread(const json::Value& entry, std::span<const Field> fields, std::span<const std::string_view> read,
                       const std::string& where) {
        for (const json::Member& member : *entry.as_object()) {
            // Members without content and members the mapping reads are passed over.
            if (!has_content(member.value) || std::find(read.begin(), read.end(), member.key) != read.end()) continue;
            // The reason is no_place when the format has the field but nothing reads it, and
            // not_a_field otherwise.
            left_out(where, std::string(member.key) + ' ' + shown_value(member.value),
                     find_field(fields, member.key) ? no_place : not_a_field);
        }
    }

    // The content a section made from basics gets: its kept content while that part of basics is unchanged.
    template <std::size_t N>
    std::optional<json::Array> kept_content(std::string_view title, const json::Value& basics,
                                            const std::array<std::string_view, N>& keys) {
        Place* place = layout_ ? layout_->mapped(title) : nullptr;
        // Only the first kept item of the mapped place counts, matching the single unindexed one
        // the export's add_basics writes, and its item must be the whole content array.
        if (!place || place->kept.empty() || !place->kept.front().item.is_array()) return std::nullopt;
        // Any change to these basics fields since the export discards the kept content, and the
        // section is rebuilt from basics.
        if (!same_json(place->kept.front().entry, basics_part(basics, keys))) return std::nullopt;
        return *place->kept.front().item.as_array();
    }

    void read_basics(const json::Value& basics) {
        const std::span<const Field> fields = members_of(top_level_fields(), "basics");
        auto personal = kept_content(data::personal_information_title, basics, personal_keys);
        auto objective = kept_content(data::objective_title, basics, objective_keys);
        const bool personal_kept = personal.has_value();
        built_[std::string(data::personal_information_title)] =
            personal ? std::move(*personal) : personal_content(basics);
        built_[std::string(data::objective_title)] = objective ? std::move(*objective) : objective_content(basics);

        // Every key either basics section reads, so a member reported as unread is one neither
        // section uses.
        std::vector<std::string_view> read(personal_keys.begin(), personal_keys.end());
        read.insert(read.end(), objective_keys.begin(), objective_keys.end());
        report_unread(basics, fields, read, "basics");
        // When Personal Information comes from its kept content, the members of location and
        // profiles are not checked for unknown keys.
        if (personal_kept) return;
        if (const json::Value* location = basics.find("location"); location && location->is_object())
            report_unknown(*location, members_of(fields, "location"), "basics", "basics.location");
        if (const json::Value* profiles = basics.find("profiles"); profiles && profiles->is_array())
            for (std::size_t i = 0; i < profiles->as_array()->size(); ++i)
                if (const json::Value& profile = (*profiles->as_array())[i]; profile.is_object())
                    report_unknown(profile, members_of(fields, "profiles"), "basics",
                                   "basics.profiles " + std::to_string(i + 1));
    }

    // Which kept item stands for each entry: first the one kept at the entry's own place, then any other
    // unchanged one, so that entries moved or removed elsewhere do not take another's kept item.
    std::vector<const KeptItem*> match_kept(const json::Array& entries, Place* place) {
        std::vector<const KeptItem*> matched(entries.size(), nullptr);
        if (!place) return matched;
        // A kept item without an index never matches in this pass, since an empty optional equals
        // no position.
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (KeptItem& kept : place->kept)
                if (!kept.used && kept.index == i && same_json(kept.entry, entries[i])) {
                    // Marking it used stops one kept item from standing for two entries.
                    kept.used = true;
                    matched[i] = &kept;
                    break;
                }
        // Second pass: a kept item stored at index 2, whose entry moved to 1 after an earlier
        // entry was removed, is found here. The matched[i] test stops a second kept item being
        // taken for the same entry.
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (KeptItem& kept : place->kept)
                if (!matched[i] && !kept.used && same_json(kept.entry, entries[i])) {
                    kept.used = true;
                    matched[i] = &kept;
                }
        return matched;
    }

    void read_list(const EntryMapping& mapping) {
        // The section's content is created even when the list is absent, so assemble always finds
        // it.
        json::Array& content = built_[std::string(mapping.title)];
        const json::Value* list = document_.find(mapping.key);
        if (!list || !list->is_array()) return;
        const json::Array& entries = *list->as_array();
        const std::span<const Field> fields = members_of(top_level_fields(), mapping.key);
        const auto kept = match_kept(entries, layout_ ? layout_->mapped(mapping.title) : nullptr);

        std::set<std::string, std::less<>> present;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const json::Value& entry = entries[i];
            // A matched entry gives its stored item unchanged. A string item is recorded so that a
            // later converted duplicate of it is dropped.
            if (kept[i]) {
                content.push_back(kept[i]->item);
                if (const json::String* text = kept[i]->item.as_string()) present.emplace(*text);
                continue;
            }
            // Entries that are not objects, such as null ones the shape check lets through, add
            // nothing.
            if (!entry.is_object()) continue;
            EntryItems out;
            mapping.to_items(entry, out);
            const std::string where = entry_label(mapping.key, i, out.items);
            report_unread(entry, fields, mapping.read, where);
            for (auto& [what, why] : out.dropped) left_out(where, std::move(what), why);
            for (json::Value& item : out.items) {
                const json::String* text = item.as_string();
                // For mappings with unique items, a text already present, e.g. a second "C++", is
                // dropped.
                if (mapping.unique_items && text && !present.emplace(*text).second) continue;
                content.push_back(std::move(item));
            }
        }
    }

    Imported assemble() {
        Imported imported;
        std::set<std::string, std::less<>> placed;
        if (layout_) {
            // The layout's records come first, in their stored order. Records with a from receive
            // the content built for their title, and the others are used as stored.
            for (Place& place : layout_->places) {
                if (!place.from.empty()) {
                    // A place with a from always has a title, because read_place refuses a from
                    // that does not fit its record's title.
                    const std::string title(*data::title_of(place.record));
                    place.record.set("content", json::Value(std::move(built_[title])));
                    placed.insert(title);
                }
                imported.resume.push_back(std::make_shared<json::Value>(std::move(place.record)));
            }
            report_.notes.push_back(
                "The order of the sections, their settings and what JSON Resume has no place for were taken from "
                "meta.quillory.");
        }
        // Sections the layout did not place follow in section_order. An empty one is skipped when
        // a layout was used or when it is not standard. Without a layout, standard sections
        // therefore always appear, even empty, and plain ones only with content.
        for (const std::string_view title : section_order()) {
            if (placed.contains(title)) continue;
            json::Array& content = built_[std::string(title)];
            if (content.empty() && (layout_ || !is_standard_section(title))) continue;
            imported.resume.push_back(std::make_shared<json::Value>(section_record(title, std::move(content))));
        }
        // The report lists every record produced, in the résumé's final order.
        for (const data::SectionPtr& record : imported.resume) {
            const json::String* title = data::title_of(*record);
            const json::Array* content = data::content_of(*record);
            report_.sections.push_back(
                {title ? std::string(*title) : "(a record without a title)", content ? content->size() : 0});
        }
        report_.format = SourceFormat::json_resume;
        imported.report = std::move(report_);
        return imported;
    }

    const json::Value& document_;
    std::optional<Layout> layout_;
    std::map<std::string, json::Array, std::less<>> built_;
    ImportReport report_;
};

}  // namespace

base::Result<Imported> import_json_resume(const json::Value& document) {
    // Asking for one more than shown_problems tells whether to add "; and more", e.g. 6 problems
    // found gives the first 5 and the suffix.
    const std::vector<std::string> problems = shape_problems(document, shown_problems + 1);
    if (!problems.empty()) {
        std::string message = "it is not a JSON Resume file of the expected shape: ";
        for (std::size_t i = 0; i < problems.size() && i < shown_problems; ++i)
            message += (i ? "; " : "") + problems[i];
        if (problems.size() > shown_problems) message += "; and more";
        return base::fail(std::move(message));
    }
    // The document is only read once it has passed the shape check.
    return Import(document).run();
}

}  // namespace quillory::exchange
