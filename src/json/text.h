#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quillory::json {

// Text held by a value: UTF-8, never changed in place (assign a new one
// instead). Short texts, such as most member names, are held inside the object;
// longer ones in a block of their own, taken from the document's arena while a
// parse runs and from the heap otherwise. Reads as a std::string_view;
// std::string(text) makes a standard string of it.
class String {
public:
    String() noexcept { set_inline_size(0); }
    String(const char* text) : String(std::string_view(text)) {}
    String(const std::string& text) : String(std::string_view(text)) {}
    String(std::string_view text) : String(text.data(), text.size()) {}
    String(const char* data, std::size_t size);

    String(const String& other) : String(other.data(), other.size()) {}
    String(String&& other) noexcept {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.set_inline_size(0);
    }
    String& operator=(const String& other);
    String& operator=(String&& other) noexcept;
    ~String() { release(); }

    const char* data() const noexcept {
        return is_inline() ? reinterpret_cast<const char*>(bytes_ + 1) : block_data();
    }
    std::size_t size() const noexcept { return is_inline() ? bytes_[0] : block_size(); }
    bool empty() const noexcept { return size() == 0; }
    std::string_view view() const noexcept { return {data(), size()}; }
    operator std::string_view() const noexcept { return view(); }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char operator[](std::size_t i) const noexcept { return data()[i]; }

    void swap(String& other) noexcept {
        unsigned char held[sizeof bytes_];
        std::memcpy(held, bytes_, sizeof bytes_);
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        std::memcpy(other.bytes_, held, sizeof bytes_);
    }

    friend bool operator==(const String& a, const String& b) noexcept { return a.view() == b.view(); }
    friend std::strong_ordering operator<=>(const String& a, const String& b) noexcept { return a.view() <=> b.view(); }
    // Any other text: literals, std::string, std::string_view.
    template <class Text>
        requires(std::convertible_to<const Text&, std::string_view> && !std::same_as<Text, String>)
    friend bool operator==(const String& a, const Text& b) noexcept {
        return a.view() == std::string_view(b);
    }
    template <class Text>
        requires(std::convertible_to<const Text&, std::string_view> && !std::same_as<Text, String>)
    friend std::strong_ordering operator<=>(const String& a, const Text& b) noexcept {
        return a.view() <=> std::string_view(b);
    }

private:
    // Layout of bytes_: byte 0 is the size of an inline text (0 to 15) or
    // block_mark; an inline text follows in bytes 1 to 15; a block text has its
    // size in bytes 4 to 7 and the block's address in bytes 8 to 15.
    static constexpr std::size_t inline_capacity = 15;
    static constexpr unsigned char block_mark = 0xFF;

    bool is_inline() const noexcept { return bytes_[0] != block_mark; }
    void set_inline_size(std::size_t size) noexcept { bytes_[0] = static_cast<unsigned char>(size); }
    const char* block_data() const noexcept {
        const char* data;
        std::memcpy(&data, bytes_ + 8, sizeof data);
        return data;
    }
    std::size_t block_size() const noexcept {
        std::uint32_t size;
        std::memcpy(&size, bytes_ + 4, sizeof size);
        return size;
    }
    void release() noexcept;

    alignas(8) unsigned char bytes_[16];
};

std::ostream& operator<<(std::ostream& out, const String& text);

}  // namespace quillory::json
