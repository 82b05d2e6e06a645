/*
 * Sets each competency and project flag in a selection state to match the strong items of a match
 * result, and records every change so it can be undone. `tick_matches` collects strong keys in
 * result order, decides one wanted value per resume key, then writes flags. `untick_again` replays
 * the recorded earlier values.
 */
#include "matching/tick_matches.h"

#include <map>
#include <set>

#include "matching/resume_items.h"

namespace quillory::matching {

namespace {

bool is_tickable(data::SectionKind kind) {
    return kind == data::SectionKind::competencies || kind == data::SectionKind::projects;
}

}  // namespace

TickRecord tick_matches(const MatchResult& result, const data::MasterResume& resume, selection::SelectionState& state) {
    std::vector<selection::ItemKey> strong;  // best first, each once
    std::set<selection::ItemKey> strong_set;
    for (const RankedItem& item : result.items)
        if (is_tickable(item.kind) && item.strength == Strength::strong) {
            selection::ItemKey key{item.section, item.key};
            // The set drops repeated keys, so `strong` keeps the result's order with each key
            // once.
            if (strong_set.insert(key).second) strong.push_back(std::move(key));
        }

    std::map<selection::ItemKey, bool> wanted;
    for (const ResumeItem& item : rankable_items(resume)) {
        if (!is_tickable(item.kind)) continue;
        selection::ItemKey key{item.section, item.key};
        const bool match = strong_set.contains(key);
        // `operator[]` starts a new key at false and `|=` keeps it true once any item sharing the
        // key is strong.
        wanted[std::move(key)] |= match;
    }

    TickRecord record;
    for (const auto& [key, value] : wanted) {
        const auto flag = state.subsection_vars.find(key);
        if (flag == state.subsection_vars.end()) continue;
        // Only real changes are recorded, so undoing restores exactly those.
        if (flag->second->get() != value) record.changed.emplace_back(key, flag->second->get());
        flag->second->set(value);
        // Counts every flag that ends clear, including ones that were already clear.
        if (!value) ++record.cleared;
    }
    for (const selection::ItemKey& key : strong)
        if (state.subsection_vars.contains(key)) record.ticked.push_back(key);
    return record;
}

std::size_t untick_again(const TickRecord& record, selection::SelectionState& state) {
    std::size_t restored = 0;
    for (const auto& [key, before] : record.changed) {
        const auto flag = state.subsection_vars.find(key);
        // A flag gone since the record was made is skipped and not counted.
        if (flag == state.subsection_vars.end()) continue;
        flag->second->set(before);
        ++restored;
    }
    return restored;
}

}  // namespace quillory::matching
