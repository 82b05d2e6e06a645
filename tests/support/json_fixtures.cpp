/*
 * Turns JSON text into test inputs. When the text does not behave as the test expects, it records
 * a GoogleTest failure and returns an empty result instead of stopping, so the test can go on and
 * report more.
 */
#include "support/json_fixtures.h"

#include <gtest/gtest.h>

#include "data/section.h"
#include "json/reader.h"

namespace quillory::testing {

json::Value parse_ok(std::string_view text) {
    auto value = json::parse_json(text);
    if (!value) {
        ADD_FAILURE() << "does not parse: " << value.error() << "\n" << text;
        // A default json::Value lets the caller carry on after the failure is recorded.
        return json::Value{};
    }
    return std::move(value).value();
}

std::string parse_error(std::string_view text) {
    const auto value = json::parse_json(text);
    if (value) {
        ADD_FAILURE() << "parses, though it should not: " << text;
        return {};
    }
    return value.error();
}

data::MasterResume master_resume_of(std::string_view text) {
    // Text that does not parse reaches to_master_resume as a default json::Value, after parse_ok
    // has already added its failure.
    auto resume = data::to_master_resume(parse_ok(text));
    if (!resume) {
        ADD_FAILURE() << resume.error();
        return {};
    }
    return std::move(resume).value();
}

}  // namespace quillory::testing
