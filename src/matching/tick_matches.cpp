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

TickCount tick_matches(const MatchResult& result, const data::MasterResume& resume, selection::SelectionState& state) {
    std::set<selection::ItemKey> matched;
    for (const RankedItem& item : result.items)
        if (is_tickable(item.kind)) matched.insert({item.section, item.key});

    std::map<selection::ItemKey, bool> wanted;
    for (const ResumeItem& item : rankable_items(resume)) {
        if (!is_tickable(item.kind)) continue;
        selection::ItemKey key{item.section, item.key};
        const bool match = matched.contains(key);
        wanted[std::move(key)] |= match;
    }

    TickCount count;
    for (const auto& [key, value] : wanted) {
        const auto flag = state.subsection_vars.find(key);
        if (flag == state.subsection_vars.end()) continue;
        flag->second->set(value);
        ++(value ? count.ticked : count.cleared);
    }
    return count;
}

}  // namespace quillory::matching
