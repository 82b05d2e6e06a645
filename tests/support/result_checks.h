#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/result.h"

namespace quillory::testing {

// The failure's text; adds a test failure, and returns "", when the result holds a value.
template <class T>
std::string error_of(const base::Result<T>& result) {
    if (result) {
        ADD_FAILURE() << "succeeded, though it should have failed";
        return {};
    }
    return result.error();
}

}  // namespace quillory::testing
