#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/master_resume.h"
#include "exchange/import_report.h"
#include "json/value.h"
#include "support/archives.h"

// What the tests of imports and exports share (fixtures and archives come
// from support/archives.h): checks of sections against the JSON they should hold.
namespace quillory::testing {

// The titles of the records, in order.
std::vector<std::string> titles_of(const data::MasterResume& resume);

// Whether the record titled `title` has content equal to the JSON text
// `expected`; on failure, says what it holds instead.
::testing::AssertionResult section_holds(const data::MasterResume& resume, std::string_view title,
                                         std::string_view expected);

// The report's left-out lines as "where: what (why)", one string each.
std::vector<std::string> left_out_lines(const exchange::ImportReport& report);

}  // namespace quillory::testing
