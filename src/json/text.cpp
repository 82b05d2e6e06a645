/*
 * Builds and frees the storage of String: texts of up to 15 bytes are copied into the object,
 * longer ones into a block from memory::allocate_here whose size and address go into bytes_, and a
 * move hands those 16 bytes over whole.
 */
#include "json/text.h"

#include <limits>
#include <ostream>
#include <stdexcept>

#include "json/detail/arena.h"

namespace quillory::json {

String::String(const char* data, std::size_t size) {
    // A 15-byte text stays inline; one of 16 bytes takes a block.
    if (size <= inline_capacity) {
        set_inline_size(size);
        if (size) std::memcpy(bytes_ + 1, data, size);
        return;
    }
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("a text of 4 GiB or more");
    void* block = memory::allocate_here(size);
    std::memcpy(block, data, size);
    const auto stored_size = static_cast<std::uint32_t>(size);
    bytes_[0] = block_mark;
    std::memcpy(bytes_ + 4, &stored_size, sizeof stored_size);
    std::memcpy(bytes_ + 8, &block, sizeof block);
}

String& String::operator=(const String& other) {
    if (this != &other) {
        String copy(other);
        swap(copy);
    }
    return *this;
}

String& String::operator=(String&& other) noexcept {
    if (this != &other) {
        release();
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        // Marking the source inline and empty keeps its destructor from freeing the block now
        // owned here.
        other.set_inline_size(0);
    }
    return *this;
}

void String::release() noexcept {
    if (is_inline()) return;
    memory::deallocate_here(const_cast<char*>(block_data()));
    set_inline_size(0);
}

std::ostream& operator<<(std::ostream& out, const String& text) { return out << text.view(); }

}  // namespace quillory::json
