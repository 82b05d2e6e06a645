#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/value.h"

// How each list of a JSON Resume file becomes a section of a master résumé,
// and how that section's items go back into the list.
namespace quillory::exchange::json_resume {

// What one entry of a list became, and what of it found no place besides the
// fields the mapping does not read: pairs of what ("startDate \"2020-05-14\"")
// and why ("only month and year are kept").
struct EntryItems {
    std::vector<json::Value> items;
    std::vector<std::pair<std::string, std::string>> dropped;
};

struct EntryMapping {
    std::string_view key;    // the list's name in the file, e.g. "work"
    std::string_view title;  // the section it becomes, e.g. "Professional Experience"
    // The entry's fields the items are made of; any other field with content is reported as left out.
    std::span<const std::string_view> read;
    // Items already in the section are not added again (Core Competencies).
    bool unique_items;
    void (*to_items)(const json::Value& entry, EntryItems& out);
    // The entry an item of the section goes back to. An item that would not
    // come back the same from it is kept whole elsewhere by the caller.
    json::Value (*to_entry)(const json::Value& item);
};

// Every list the format has besides basics, in the order their sections are added.
std::span<const EntryMapping> entry_mappings();

const EntryMapping* mapping_for_key(std::string_view key);
const EntryMapping* mapping_for_title(std::string_view title);

// The items one entry becomes, without the report.
std::vector<json::Value> items_of(const EntryMapping& mapping, const json::Value& entry);

// A date of the format shown as a résumé shows it ("Mar 2020"; other text as
// it is), with what is lost on the way added to `dropped` under `field`.
std::string shown_date(const json::Value& entry, std::string_view field,
                       std::vector<std::pair<std::string, std::string>>& dropped);

}  // namespace quillory::exchange::json_resume
