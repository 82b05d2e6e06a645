#include "document/section_ids.h"

#include <optional>
#include <string_view>

#include "data/section.h"

namespace quillory::document {

namespace {

std::optional<std::string_view> title(const data::SectionPtr& record) {
    const json::String* text = record ? data::title_of(*record) : nullptr;
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

bool same_record(const data::SectionPtr& a, const data::SectionPtr& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

}  // namespace

std::vector<SectionId> carry_ids(const data::MasterResume& before, const std::vector<SectionId>& before_ids,
                                 const data::MasterResume& after, SectionId& next_id) {
    std::vector<SectionId> ids(after.size(), 0);
    std::vector<bool> taken(before.size(), false);
    const auto take = [&](std::size_t new_index, std::size_t old_index) {
        ids[new_index] = before_ids[old_index];
        taken[old_index] = true;
    };

    // Unchanged records, wherever they moved; the same place is tried first,
    // which is where nearly all of them are.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < before.size() && !taken[i] && same_record(before[i], after[i])) {
            take(i, i);
            continue;
        }
        for (std::size_t j = 0; j < before.size(); ++j) {
            if (!taken[j] && same_record(before[j], after[i])) {
                take(i, j);
                break;
            }
        }
    }
    // Changed records under the title they had.
    for (std::size_t i = 0; i < after.size(); ++i) {
        const auto new_title = title(after[i]);
        if (ids[i] != 0 || !new_title) continue;
        for (std::size_t j = 0; j < before.size(); ++j) {
            if (!taken[j] && title(before[j]) == new_title) {
                take(i, j);
                break;
            }
        }
    }
    // What is left, in order: a record given another title, an untitled one changed.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (ids[i] != 0) continue;
        const bool untitled = !title(after[i]);
        std::size_t j = 0;
        while (j < before.size() && (taken[j] || !title(before[j]) != untitled)) ++j;
        if (j < before.size())
            take(i, j);
        else
            ids[i] = next_id++;
    }
    return ids;
}

}  // namespace quillory::document
