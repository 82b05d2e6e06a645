#pragma once

#include <algorithm>

namespace quillory::editors {

// Takes the element out at `from` and inserts it at `to`; the elements between
// shift one place towards `from`. Does nothing when either is out of range.
// Works on any container with random-access iterators: a std::vector, a json::Array.
template <class Elements>
void move_element(Elements& elements, int from, int to) {
    const int size = static_cast<int>(elements.size());
    if (from < 0 || from >= size || to < 0 || to >= size) {
        return;
    }
    const auto at = [&elements](int index) { return elements.begin() + index; };
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to + 1));
    } else if (to < from) {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

}  // namespace quillory::editors
