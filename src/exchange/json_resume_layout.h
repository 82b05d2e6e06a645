#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "json/value.h"

// What an export keeps under meta.quillory so that importing the file again
// gives back the very master résumé it was made from: the records in their
// order with their titles and extra keys (the settings of the first record
// among them), whole records that the format has no place for, and items
// that would not come back the same from their entry.
//
//   "meta": {"quillory": {"format": 1, "sections": [
//       {"record": {"title": "Professional Experience", "content": []}, "from": "work",
//        "kept": [{"index": 2, "entry": {...the work entry...}, "item": {...the item...}}]},
//       {"record": {"title": "Hobbies", "content": ["Rowing"]}}
//   ]}}
//
// A record with "from" takes its content from that part of the file
// ("basics" for Personal Information and Objective); its stored content is
// empty. A kept item replaces what its entry would give only while the entry
// is unchanged, so an entry edited in another program is read afresh. For
// the two sections made from basics, the entry is the part of basics the
// section comes from and the item is the section's whole content.
namespace quillory::exchange::json_resume {

inline constexpr std::string_view layout_key = "quillory";
inline constexpr long long layout_format = 1;

struct KeptItem {
    std::optional<std::size_t> index;  // the entry's place in its list (0-based)
    json::Value entry;
    json::Value item;
    bool used = false;
};

struct Place {
    json::Value record;
    std::string from;  // empty: the record is kept whole
    std::vector<KeptItem> kept;
};

struct Layout {
    std::vector<Place> places;

    // The place whose content comes from the file under `title`, or nullptr.
    Place* mapped(std::string_view title);
};

// The layout in a document's meta.quillory: nullopt when there is none; a
// failure saying what is wrong when it is not in the form above.
base::Result<std::optional<Layout>> read_layout(const json::Value& document);

// The value written under meta.quillory.
json::Value layout_value(const Layout& layout);

}  // namespace quillory::exchange::json_resume
