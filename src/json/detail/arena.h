#pragma once

#include <atomic>
#include <cstddef>
#include <cstring>

#include "json/memory.h"

// How the arena of memory.h works; private to the JSON engine.
//
// Every block, from an arena or from the heap, starts with a header naming
// its arena (or none), and every arena block counts as one reference to its
// arena. Whoever ends up holding a block therefore keeps the arena alive, and
// the arena goes when its last block does. An arena is handed out only while
// a parse has it open on this thread (ArenaScope), so copies and any growth
// after the parse go to the heap and never lengthen an arena's life.
namespace quillory::json::memory {

class Arena;

namespace detail {

// The arena that this thread's open parse allocates from, if any.
inline constinit thread_local Arena* open_arena = nullptr;

// The header is one pointer, so blocks are aligned for pointers and doubles.
inline constexpr std::size_t header_size = sizeof(Arena*);

inline Arena* owner_of(const void* block) {
    Arena* owner;
    std::memcpy(&owner, static_cast<const char*>(block) - header_size, sizeof owner);
    return owner;
}

inline void* with_header(void* raw, Arena* owner) {
    std::memcpy(raw, &owner, sizeof owner);
    return static_cast<char*>(raw) + header_size;
}

}  // namespace detail

class Arena {
public:
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // A block of `bytes` that holds one reference to this arena.
    void* allocate(std::size_t bytes) {
        const std::size_t total = (bytes + detail::header_size + 7) & ~std::size_t{7};
        if (static_cast<std::size_t>(end_ - next_) < total || total < bytes) return allocate_slow(bytes, total);
        char* raw = next_;
        next_ += total;
        ++open_references_;
        return detail::with_header(raw, this);
    }

    // The size of the text whose parse this arena holds.
    std::size_t text_bytes() const { return text_bytes_; }

    // Lets go of one block.
    void release() {
        // A block freed during the parse that made it: nothing is shared yet.
        if (open_) {
            --open_references_;
            return;
        }
        if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy();
    }

    struct Chunk;

private:
    friend class ArenaScope;

    Arena(std::size_t text_bytes, std::size_t first_chunk_bytes)
        : text_bytes_(text_bytes), next_chunk_bytes_(first_chunk_bytes) {}
    ~Arena();

    void* allocate_slow(std::size_t bytes, std::size_t total);
    void destroy();

    char* next_ = nullptr;
    char* end_ = nullptr;
    bool open_ = true;
    // References taken and dropped while the arena is open, on the opening
    // thread only; published into references_ when it closes.
    std::size_t open_references_ = 0;
    std::atomic<std::size_t> references_{1};
    Chunk* chunks_ = nullptr;
    std::size_t text_bytes_;
    std::size_t next_chunk_bytes_;
};

// Opens a fresh arena on this thread for the lifetime of the scope: every
// String, Array and Object allocation made meanwhile on this thread comes
// from it. What is made in the scope stays on its thread until the scope
// closes (the reader's parse is one call, so this holds there).
class ArenaScope {
public:
    // `text_bytes`, the size of the text to parse, sizes the first chunk.
    explicit ArenaScope(std::size_t text_bytes);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    Arena* arena_;
    Arena* previous_;
};

void* allocate_on_heap(std::size_t bytes);
void free_on_heap(void* block) noexcept;

// allocate and deallocate of memory.h, inline for the engine's own hot paths.
inline void* allocate_here(std::size_t bytes) {
    if (Arena* arena = detail::open_arena) return arena->allocate(bytes);
    return allocate_on_heap(bytes);
}

// How many arenas hold memory right now, for tests and diagnostics.
std::size_t live_arenas();

// The arena a block came from, or nullptr for a block on the heap.
inline const Arena* arena_of(const void* block) { return detail::owner_of(block); }

inline void deallocate_here(void* block) noexcept {
    if (Arena* owner = detail::owner_of(block)) owner->release();
    else free_on_heap(block);
}

}  // namespace quillory::json::memory
