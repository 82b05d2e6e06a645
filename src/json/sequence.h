/*
 * Keeps elements in one contiguous block at data_, with size_ constructed elements at its front
 * and room for capacity_ in all. Every block comes from new_block, which caps the count at 2^32-1
 * so both counts fit in 32 bits, and goes back through memory::deallocate. Any growth, from
 * emplace_back, reserve or resize, moves the elements into a new block via move_to and so
 * invalidates every pointer into the sequence. Both assignments build a temporary and swap with
 * it.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "json/memory.h"

namespace quillory::json {

// The elements of an array or the members of an object: a vector in all but
// name, with the part of std::vector's interface that callers use, in two
// thirds of its size (a pointer and two 32-bit counts), since a document holds
// hundreds of thousands of them. Iterators are plain pointers. Storage comes
// from the document's arena while a parse runs, from the heap otherwise
// (copies and growth after a parse included).
template <class T>
class Sequence {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    Sequence() noexcept = default;
    Sequence(std::initializer_list<T> items) : Sequence(items.begin(), items.end()) {}
    template <class It>
        requires(std::input_iterator<It> && std::sized_sentinel_for<It, It>)
    Sequence(It first, It last) {
        // Building into a local and swapping means a throwing element constructor leaves nothing
        // half made: the local's destructor destroys what was built and frees its block.
        Sequence built;
        built.reserve(static_cast<std::size_t>(last - first));
        for (; first != last; ++first) built.emplace_back(*first);
        swap(built);
    }
    Sequence(const Sequence& other) : Sequence(other.begin(), other.end()) {}
    // The source is left empty and owning no block, so its destructor frees nothing.
    Sequence(Sequence&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    // The old elements are destroyed when the copy goes out of scope; if copying throws, this
    // sequence is unchanged.
    Sequence& operator=(const Sequence& other) {
        if (this != &other) {
            Sequence copy(other);
            swap(copy);
        }
        return *this;
    }
    // On self-move, taken first empties this object and swap then hands the block back, so the
    // sequence is unchanged.
    Sequence& operator=(Sequence&& other) noexcept {
        Sequence taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~Sequence() { release(); }

    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }
    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    T* begin() noexcept { return data_; }
    T* end() noexcept { return data_ + size_; }
    const T* begin() const noexcept { return data_; }
    const T* end() const noexcept { return data_ + size_; }
    const T* cbegin() const noexcept { return begin(); }
    const T* cend() const noexcept { return end(); }
    T& operator[](std::size_t i) noexcept { return data_[i]; }
    const T& operator[](std::size_t i) const noexcept { return data_[i]; }
    T& at(std::size_t i) {
        if (i >= size_) throw std::out_of_range("Sequence::at");
        return data_[i];
    }
    const T& at(std::size_t i) const { return const_cast<Sequence*>(this)->at(i); }
    // front and back require a non-empty sequence.
    T& front() noexcept { return data_[0]; }
    const T& front() const noexcept { return data_[0]; }
    T& back() noexcept { return data_[size_ - 1]; }
    const T& back() const noexcept { return data_[size_ - 1]; }

    void reserve(std::size_t wanted) {
        if (wanted > capacity_) move_to(new_block(wanted), wanted);
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ < capacity_) {
            std::construct_at(data_ + size_, std::forward<Args>(args)...);
            return data_[size_++];
        }
        // The new element is made before the old ones move, as it may be built from one of them.
        const std::size_t grown = grown_capacity(size_ + 1);
        T* block = new_block(grown);
        try {
            // If this throws, the new block is freed and the sequence is as it was, since nothing
            // has moved yet.
            std::construct_at(block + size_, std::forward<Args>(args)...);
        } catch (...) {
            memory::deallocate(block);
            throw;
        }
        move_to(block, grown);
        return data_[size_++];
    }
    void push_back(const T& item) { emplace_back(item); }
    void push_back(T&& item) { emplace_back(std::move(item)); }
    // Requires a non-empty sequence; the block keeps its capacity.
    void pop_back() noexcept { std::destroy_at(data_ + --size_); }

    T* insert(const T* position, T item) {
        // The index is taken before emplace_back, since growth moves the elements and leaves
        // position dangling; rotate then brings the appended item down to it: inserting x at 1 in
        // [a, b, c] gives [a, b, c, x], then [a, x, b, c].
        const std::size_t index = static_cast<std::size_t>(position - data_);
        emplace_back(std::move(item));
        std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
        return data_ + index;
    }
    T* erase(const T* position) { return erase(position, position + 1); }
    T* erase(const T* first, const T* last) {
        // Non-const pointers are rebuilt from the offsets; the tail moves down over the erased
        // range and the moved-from leftovers are destroyed: erasing [1, 3) from [a, b, c, d] gives
        // [a, d], and the result points at d.
        T* const target = data_ + (first - data_);
        T* const kept_end = std::move(data_ + (last - data_), end(), target);
        std::destroy(kept_end, end());
        size_ = static_cast<std::uint32_t>(kept_end - data_);
        return target;
    }
    void clear() noexcept {
        std::destroy(begin(), end());
        size_ = 0;
    }
    // Shrinking destroys the tail without freeing memory; growing default-constructs the new
    // elements after reserve.
    void resize(std::size_t size) {
        if (size < size_) return void(erase(data_ + size, end()));
        reserve(size);
        for (; size_ < size; ++size_) std::construct_at(data_ + size_);
    }

    void swap(Sequence& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    friend bool operator==(const Sequence& a, const Sequence& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    static constexpr std::size_t max_elements = std::numeric_limits<std::uint32_t>::max();

    static T* new_block(std::size_t elements) {
        if (elements > max_elements) throw std::length_error("a sequence of 2^32 elements or more");
        return static_cast<T*>(memory::allocate(elements * sizeof(T)));
    }

    std::size_t grown_capacity(std::size_t needed) const {
        // At least the needed count and at least 4, else double, clamped to max_elements: capacity
        // 0 grows to 4, 4 to 8, 5 to 10. When size_ already equals max_elements, needed exceeds it
        // and new_block throws.
        return std::max({needed, std::size_t{4}, std::min(std::size_t{capacity_} * 2, max_elements)});
    }

    // Moves the elements into `block` of `capacity` elements and frees the old one.
    void move_to(T* block, std::size_t capacity) noexcept {
        static_assert(std::is_nothrow_move_constructible_v<T>, "elements move without throwing, so growing loses none");
        for (std::size_t i = 0; i < size_; ++i) {
            std::construct_at(block + i, std::move(data_[i]));
            std::destroy_at(data_ + i);
        }
        // data_ is null only while no block has been taken, as after the default constructor or a
        // move out.
        if (data_) memory::deallocate(data_);
        data_ = block;
        capacity_ = static_cast<std::uint32_t>(capacity);
    }

    // Leaves the fields as they are; only the destructor calls it.
    void release() noexcept {
        if (!data_) return;
        std::destroy(begin(), end());
        memory::deallocate(data_);
    }

    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace quillory::json
