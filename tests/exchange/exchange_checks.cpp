/*
 * Implements the shared checks. titles_of and left_out_lines flatten a master résumé or an import
 * report into strings that gtest prints readably, and section_holds compares one section's content
 * with parsed JSON.
 */
#include "exchange_checks.h"

#include <algorithm>

#include "data/item_text.h"
#include "data/section.h"
#include "support/json_fixtures.h"
#include "support/temp_dir.h"

namespace quillory::testing {

std::vector<std::string> titles_of(const data::MasterResume& resume) {
    std::vector<std::string> titles;
    for (const data::SectionPtr& record : resume) {
        const json::String* title = data::title_of(*record);
        // A record without a title still takes a slot, so the positions of the list stay aligned
        // with the résumé.
        titles.push_back(title ? std::string(*title) : "<no title>");
    }
    return titles;
}

::testing::AssertionResult section_holds(const data::MasterResume& resume, std::string_view title,
                                         std::string_view expected) {
    const json::Value wanted = parse_ok(expected);
    for (const data::SectionPtr& record : resume) {
        const json::String* record_title = data::title_of(*record);
        if (!record_title || *record_title != title) continue;
        const json::Value* content = record->find("content");
        // The loop returns on the first record with a matching title, whether or not its content
        // matches, so a later record with the same title is never examined.
        if (content && *content == wanted) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << title << " holds " << (content ? data::display_text(*content) : "nothing") << "\n  expected "
               << data::display_text(wanted);
    }
    return ::testing::AssertionFailure() << "there is no section titled " << title;
}

std::vector<std::string> left_out_lines(const exchange::ImportReport& report) {
    std::vector<std::string> lines;
    for (const auto& left : report.left_out) lines.push_back(left.where + ": " + left.what + " (" + left.why + ")");
    return lines;
}

}  // namespace quillory::testing
