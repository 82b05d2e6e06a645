#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "json/detail/swar.h"

// Finding the next byte that needs a closer look, for the hot loops of the
// JSON reader and writer: sixteen bytes at a time with SSE2 (every x86-64 has
// it), eight at a time with plain word arithmetic elsewhere.
namespace quillory::json::byte_scan {

enum class Stop {
    string_text,   // what ends plain text inside a string being read: " \ controls, bytes beyond ASCII
    escaped_text,  // what the writer must escape: the same and DEL
    not_space,     // anything but JSON white space
};

template <Stop stop>
inline bool is_stop(unsigned char c) {
    if constexpr (stop == Stop::not_space) return c != ' ' && c != '\n' && c != '\r' && c != '\t';
    else if constexpr (stop == Stop::escaped_text) return c < 0x20 || c >= 0x7F || c == '"' || c == '\\';
    else return c < 0x20 || c >= 0x80 || c == '"' || c == '\\';
}

// Eight bytes per step; the lowest flag of a mask is always exact.
struct Words {
    static constexpr std::size_t block_size = 8;

    template <Stop stop>
    static std::uint64_t block_stops(const char* p) {
        const std::uint64_t word = swar::load(p);
        if constexpr (stop == Stop::not_space) {
            const std::uint64_t space = swar::bytes_equal_exact(word, ' ') | swar::bytes_equal_exact(word, '\n') |
                                        swar::bytes_equal_exact(word, '\t') | swar::bytes_equal_exact(word, '\r');
            return ~space & swar::high_bits;
        } else {
            std::uint64_t stops = swar::bytes_equal(word, '"') | swar::bytes_equal(word, '\\') |
                                  swar::bytes_below(word, 0x20) | (word & swar::high_bits);
            if constexpr (stop == Stop::escaped_text) stops |= swar::bytes_equal(word, 0x7F);
            return stops;
        }
    }

    static unsigned first_stop(std::uint64_t stops) { return swar::first_flagged(stops); }
};

#if defined(__SSE2__)
// Sixteen bytes per step; one exact bit per byte.
struct Sse2 {
    static constexpr std::size_t block_size = 16;

    template <Stop stop>
    static unsigned block_stops(const char* p) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto equal = [&bytes](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
        if constexpr (stop == Stop::not_space) {
            const __m128i space =
                _mm_or_si128(_mm_or_si128(equal(' '), equal('\n')), _mm_or_si128(equal('\t'), equal('\r')));
            return ~static_cast<unsigned>(_mm_movemask_epi8(space)) & 0xFFFFu;
        } else {
            // As signed bytes, "below 0x20" takes in the controls and everything from 0x80 up.
            __m128i stops =
                _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_or_si128(equal('"'), equal('\\')));
            if constexpr (stop == Stop::escaped_text) stops = _mm_or_si128(stops, equal(0x7F));
            return static_cast<unsigned>(_mm_movemask_epi8(stops));
        }
    }

    static unsigned first_stop(unsigned stops) { return static_cast<unsigned>(__builtin_ctz(stops)); }
};
using Fastest = Sse2;
#else
using Fastest = Words;
#endif

// The first stop in [p, end), or end when there is none.
template <Stop stop, class Blocks = Fastest>
inline const char* find(const char* p, const char* end) {
    while (static_cast<std::size_t>(end - p) >= Blocks::block_size) {
        if (const auto stops = Blocks::template block_stops<stop>(p)) return p + Blocks::first_stop(stops);
        p += Blocks::block_size;
    }
    while (p < end && !is_stop<stop>(static_cast<unsigned char>(*p))) ++p;
    return p;
}

}  // namespace quillory::json::byte_scan
