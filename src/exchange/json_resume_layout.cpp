#include "exchange/json_resume_layout.h"

#include <set>

#include "data/section.h"
#include "data/settings.h"
#include "exchange/json_resume_entries.h"

namespace quillory::exchange::json_resume {

namespace {

// The title a record must have to take its content from `from`.
bool fits(std::string_view from, std::string_view title) {
    if (from == "basics") return title == data::personal_information_title || title == data::objective_title;
    const EntryMapping* mapping = mapping_for_key(from);
    return mapping && mapping->title == title;
}

data::Result<KeptItem> read_kept(const data::Value& value) {
    const data::Value* entry = value.find("entry");
    const data::Value* item = value.find("item");
    if (!entry || !item) return data::fail("a kept item lacks its entry or item");
    KeptItem kept{std::nullopt, *entry, *item};
    if (const data::Value* index = value.find("index")) {
        const auto number = data::setting_to_integer(*index);
        if (!index->is_integer() || !number || *number < 0) return data::fail("a kept item's index is not a number");
        kept.index = static_cast<std::size_t>(*number);
    }
    return kept;
}

data::Result<Place> read_place(const data::Value& value) {
    const data::Value* record = value.find("record");
    if (!record) return data::fail("a section lacks its record");
    Place place{*record, {}, {}};
    if (const data::Value* from = value.find("from")) {
        const data::String* title = title_of(*record);
        if (!from->is_string() || !title || !fits(*from->as_string(), *title))
            return data::fail("a section's \"from\" does not fit its title");
        place.from = *from->as_string();
    }
    if (const data::Value* kept = value.find("kept")) {
        if (!kept->is_array() || place.from.empty()) return data::fail("a section's kept items are not a list");
        for (const data::Value& element : *kept->as_array()) {
            auto item = read_kept(element);
            if (!item) return item.failure();
            place.kept.push_back(std::move(item).value());
        }
    }
    return place;
}

}  // namespace

Place* Layout::mapped(std::string_view title) {
    for (Place& place : places)
        if (!place.from.empty() && *title_of(place.record) == title) return &place;
    return nullptr;
}

data::Result<std::optional<Layout>> read_layout(const data::Value& document) {
    const data::Value* meta = document.find("meta");
    const data::Value* stored = meta ? meta->find(layout_key) : nullptr;
    if (!stored) return std::optional<Layout>{};
    const data::Value* format = stored->find("format");
    if (!format || data::setting_to_integer(*format) != layout_format || !format->is_integer())
        return data::fail("its format is not one this version of Quillory reads");
    const data::Value* sections = stored->find("sections");
    if (!sections || !sections->is_array()) return data::fail("it has no list of sections");

    Layout layout;
    std::set<std::string, std::less<>> mapped_titles;
    for (const data::Value& element : *sections->as_array()) {
        auto place = read_place(element);
        if (!place) return place.failure();
        if (!place->from.empty() && !mapped_titles.insert(std::string(*title_of(place->record))).second)
            return data::fail("two sections take their content from the same place");
        layout.places.push_back(std::move(place).value());
    }
    return std::optional<Layout>(std::move(layout));
}

data::Value layout_value(const Layout& layout) {
    data::Array sections;
    for (const Place& place : layout.places) {
        data::Value section = data::Object{{"record", place.record}};
        if (!place.from.empty()) section.set("from", data::Value(place.from));
        if (!place.kept.empty()) {
            data::Array kept;
            for (const KeptItem& item : place.kept) {
                data::Value stored = data::Object{};
                if (item.index) stored.set("index", data::Value(static_cast<long long>(*item.index)));
                stored.set("entry", item.entry);
                stored.set("item", item.item);
                kept.push_back(std::move(stored));
            }
            section.set("kept", data::Value(std::move(kept)));
        }
        sections.push_back(std::move(section));
    }
    return data::Object{{"format", data::Value(layout_format)}, {"sections", data::Value(std::move(sections))}};
}

}  // namespace quillory::exchange::json_resume
