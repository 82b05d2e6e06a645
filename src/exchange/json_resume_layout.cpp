/*
 * Reads and writes the meta.quillory layout as a list of places. Each place holds a record, an
 * optional from naming the basics or list its content came from, and its kept items. layout_value
 * writes the form that read_layout reads back. read_layout refuses the whole layout at the first
 * part that does not fit, so an import follows either all of it or none.
 */
#include "exchange/json_resume_layout.h"

#include <set>

#include "data/section.h"
#include "data/settings.h"
#include "exchange/json_resume_entries.h"

namespace quillory::exchange::json_resume {

namespace {

// The title a record must have to take its content from `from`.
bool fits(std::string_view from, std::string_view title) {
    // basics feeds only Personal Information and Objective. Any other from must be a mapping key
    // whose title is exactly the record's title.
    if (from == "basics") return title == data::personal_information_title || title == data::objective_title;
    const EntryMapping* mapping = mapping_for_key(from);
    return mapping && mapping->title == title;
}

base::Result<KeptItem> read_kept(const json::Value& value) {
    const json::Value* entry = value.find("entry");
    const json::Value* item = value.find("item");
    if (!entry || !item) return base::fail("a kept item lacks its entry or item");
    KeptItem kept{std::nullopt, *entry, *item};
    if (const json::Value* index = value.find("index")) {
        const auto number = data::setting_to_integer(*index);
        // The index must be a JSON integer and not negative, so -1 is refused.
        if (!index->is_integer() || !number || *number < 0) return base::fail("a kept item's index is not a number");
        kept.index = static_cast<std::size_t>(*number);
    }
    return kept;
}

base::Result<Place> read_place(const json::Value& value) {
    const json::Value* record = value.find("record");
    if (!record) return base::fail("a section lacks its record");
    Place place{*record, {}, {}};
    if (const json::Value* from = value.find("from")) {
        const json::String* title = data::title_of(*record);
        // A from must be a string and fit the record's title, which also means the record must
        // have a title.
        if (!from->is_string() || !title || !fits(*from->as_string(), *title))
            return base::fail("a section's \"from\" does not fit its title");
        place.from = *from->as_string();
    }
    if (const json::Value* kept = value.find("kept")) {
        // Kept items are refused on a record kept whole, that is one without a from.
        if (!kept->is_array() || place.from.empty()) return base::fail("a section's kept items are not a list");
        for (const json::Value& element : *kept->as_array()) {
            auto item = read_kept(element);
            if (!item) return item.failure();
            place.kept.push_back(std::move(item).value());
        }
    }
    return place;
}

}  // namespace

Place* Layout::mapped(std::string_view title) {
    // The first place with a from whose record has this title. title_of is dereferenced because a
    // from is only set on records with a title, both here and in the export.
    for (Place& place : places)
        if (!place.from.empty() && *data::title_of(place.record) == title) return &place;
    return nullptr;
}

base::Result<std::optional<Layout>> read_layout(const json::Value& document) {
    const json::Value* meta = document.find("meta");
    const json::Value* stored = meta ? meta->find(layout_key) : nullptr;
    // No meta or no layout key gives an empty optional, not a failure.
    if (!stored) return std::optional<Layout>{};
    const json::Value* format = stored->find("format");
    // The format must be a JSON integer equal to layout_format.
    if (!format || data::setting_to_integer(*format) != layout_format || !format->is_integer())
        return base::fail("its format is not one this version of Quillory reads");
    const json::Value* sections = stored->find("sections");
    if (!sections || !sections->is_array()) return base::fail("it has no list of sections");

    Layout layout;
    std::set<std::string, std::less<>> mapped_titles;
    for (const json::Value& element : *sections->as_array()) {
        auto place = read_place(element);
        if (!place) return place.failure();
        // Two places with a from and the same title would both claim one built content, so the
        // layout is refused.
        if (!place->from.empty() && !mapped_titles.insert(std::string(*data::title_of(place->record))).second)
            return base::fail("two sections take their content from the same place");
        layout.places.push_back(std::move(place).value());
    }
    return std::optional<Layout>(std::move(layout));
}

json::Value layout_value(const Layout& layout) {
    json::Array sections;
    for (const Place& place : layout.places) {
        json::Value section = json::Object{{"record", place.record}};
        if (!place.from.empty()) section.set("from", json::Value(place.from));
        if (!place.kept.empty()) {
            json::Array kept;
            for (const KeptItem& item : place.kept) {
                json::Value stored = json::Object{};
                // The index is written only when present, so the basics kept item is written
                // without one.
                if (item.index) stored.set("index", json::Value(static_cast<long long>(*item.index)));
                stored.set("entry", item.entry);
                stored.set("item", item.item);
                kept.push_back(std::move(stored));
            }
            section.set("kept", json::Value(std::move(kept)));
        }
        sections.push_back(std::move(section));
    }
    // The format number is written so read_layout can refuse a layout of another format.
    return json::Object{{"format", json::Value(layout_format)}, {"sections", json::Value(std::move(sections))}};
}

}  // namespace quillory::exchange::json_resume
