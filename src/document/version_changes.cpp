/*
 * Lists section-level differences between two résumé versions by pairing records through carry_ids
 * and reading the resulting ids back. Old records get ids 1 to n by position, so an id above n
 * marks an added record and id - 1 indexes the old record. An old id missing from the new ids
 * marks a removal. describe_changes then joins the list into one line of text.
 */
#include "document/version_changes.h"

#include <algorithm>

#include "data/section.h"
#include "document/section_ids.h"

namespace quillory::document {

namespace {

std::string title_text(const data::SectionPtr& record) {
    const json::String* title = record ? data::title_of(*record) : nullptr;
    return title ? std::string(*title) : std::string("(untitled)");
}

}  // namespace

std::vector<SectionChange> section_changes(const data::MasterResume& before, const data::MasterResume& after) {
    std::vector<SectionId> before_ids(before.size());
    for (std::size_t i = 0; i < before.size(); ++i) before_ids[i] = i + 1;
    // Fresh ids start after n, which makes id > before.size() the test for an added record.
    SectionId next_id = before.size() + 1;
    const std::vector<SectionId> after_ids = carry_ids(before, before_ids, after, next_id);

    std::vector<SectionChange> changes;
    std::vector<SectionId> kept_order;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const SectionId id = after_ids[i];
        if (id > before.size()) {
            changes.push_back({SectionChange::Kind::added, title_text(after[i])});
            continue;
        }
        // kept_order holds old positions in new order: before A, B, C and after C, A give 3, 1,
        // which is not sorted, so one moved entry is added.
        kept_order.push_back(id);
        const data::SectionPtr& old = before[id - 1];
        // Pointer equality covers two nulls; otherwise the contents are compared.
        const bool same = old == after[i] || (old && after[i] && *old == *after[i]);
        if (!same) changes.push_back({SectionChange::Kind::changed, title_text(after[i])});
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (std::find(after_ids.begin(), after_ids.end(), i + 1) == after_ids.end())
            changes.push_back({SectionChange::Kind::removed, title_text(before[i])});
    }
    if (!std::is_sorted(kept_order.begin(), kept_order.end())) changes.push_back({SectionChange::Kind::moved, {}});
    return changes;
}

std::string describe_changes(const std::vector<SectionChange>& changes) {
    if (changes.empty()) return "no change to the sections";
    std::string text;
    for (const SectionChange& change : changes) {
        // Entries are joined with ", " in list order.
        if (!text.empty()) text += ", ";
        switch (change.kind) {
            case SectionChange::Kind::changed:
                text += change.title;
                break;
            case SectionChange::Kind::added:
                text += change.title + " (added)";
                break;
            case SectionChange::Kind::removed:
                text += change.title + " (removed)";
                break;
            case SectionChange::Kind::moved:
                text += "order of sections";
                break;
        }
    }
    return text;
}

}  // namespace quillory::document
