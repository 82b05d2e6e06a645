#pragma once

#include <cstdint>
#include <cstring>

#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the byte scans read words as little-endian"
#endif

// Byte tests on eight bytes at once, for the hot loops of the JSON reader and
// writer. In each mask the lowest flagged byte is exact; flags above it may not be.
namespace quillory::json::swar {

inline constexpr std::uint64_t ones = 0x0101010101010101ULL;
inline constexpr std::uint64_t high_bits = 0x8080808080808080ULL;

inline std::uint64_t load(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline std::uint64_t zero_bytes(std::uint64_t word) { return (word - ones) & ~word & high_bits; }

inline std::uint64_t bytes_equal(std::uint64_t word, unsigned char value) { return zero_bytes(word ^ (ones * value)); }

// Like bytes_equal, but every flag is exact, at a few more operations.
inline std::uint64_t bytes_equal_exact(std::uint64_t word, unsigned char value) {
    const std::uint64_t x = word ^ (ones * value);
    const std::uint64_t low_bits = ~high_bits;
    // Adding to the low seven bits cannot carry into the next byte.
    return ~(((x & low_bits) + low_bits) | x) & high_bits;
}

// Bytes below `limit`, for limits up to 128.
inline std::uint64_t bytes_below(std::uint64_t word, unsigned char limit) {
    return (word - ones * limit) & ~word & high_bits;
}

// Index of the lowest flagged byte of a non-zero mask (little-endian order).
inline unsigned first_flagged(std::uint64_t mask) { return static_cast<unsigned>(__builtin_ctzll(mask)) / 8; }

}  // namespace quillory::json::swar
