#include "json/detail/arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

namespace quillory::json::memory {

struct Arena::Chunk {
    Chunk* previous;
    std::size_t bytes;  // usable bytes after this header
};

namespace {

using Chunk = Arena::Chunk;

// A parse reserves twice the size of its text: room for a document of many
// small values. Small documents still get a chunk worth having; huge ones grow
// by doubling up to a step past which doubling would only reserve memory
// that is never used.
constexpr std::size_t chunk_bytes_per_text_byte = 2;
constexpr std::size_t smallest_chunk = 4096;
constexpr std::size_t largest_step = std::size_t{64} << 20;

// The largest chunk of the last arena to go waits here for the next parse:
// a reload then writes to memory the system has already handed over, instead
// of taking (and zeroing) fresh pages. Huge chunks are not kept.
constexpr std::size_t largest_spare = std::size_t{64} << 20;
constinit std::atomic<Chunk*> spare_chunk{nullptr};

constinit std::atomic<std::size_t> arena_count{0};

// Chunks of this size and more are mapped on their own, aligned to it, and
// offered to the system for huge pages: a large parse then takes its fresh
// memory a few hundred faults at a time instead of thousands, which is most of
// what reading a big file costs a short-lived process.
constexpr std::size_t huge_page = std::size_t{2} << 20;

std::size_t mapped_length(std::size_t bytes) { return (sizeof(Chunk) + bytes + huge_page - 1) / huge_page * huge_page; }
bool is_mapped(std::size_t bytes) { return sizeof(Chunk) + bytes >= huge_page; }

// `length` bytes at a huge-page boundary; nullptr when the system has no mapping to give.
void* map_aligned(std::size_t length) {
    void* region = ::mmap(nullptr, length + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(region);
    const std::uintptr_t aligned = (start + huge_page - 1) / huge_page * huge_page;
    if (aligned > start) ::munmap(region, aligned - start);
    const std::uintptr_t end = start + length + huge_page;
    if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
#ifdef MADV_HUGEPAGE
    ::madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void free_chunk(Chunk* chunk) {
    if (is_mapped(chunk->bytes)) ::munmap(chunk, mapped_length(chunk->bytes));
    else ::operator delete(chunk, sizeof(Chunk) + chunk->bytes);
}

Chunk* new_chunk(std::size_t bytes) {
    void* memory = nullptr;
    if (is_mapped(bytes)) {
        const std::size_t length = mapped_length(bytes);
        memory = map_aligned(length);
        if (!memory) throw std::bad_alloc();
        // The rounding up is room the chunk may as well use.
        bytes = length - sizeof(Chunk);
    } else {
        memory = ::operator new(sizeof(Chunk) + bytes);
    }
    auto* chunk = static_cast<Chunk*>(memory);
    chunk->previous = nullptr;
    chunk->bytes = bytes;
    return chunk;
}

// A chunk of at least `bytes`: the spare one when it is big enough.
Chunk* take_chunk(std::size_t bytes) {
    if (Chunk* spare = spare_chunk.exchange(nullptr, std::memory_order_acquire)) {
        if (spare->bytes >= bytes) {
            spare->previous = nullptr;
            return spare;
        }
        free_chunk(spare);
    }
    return new_chunk(bytes);
}

void keep_as_spare(Chunk* chunk) {
    if (chunk->bytes <= largest_spare) chunk = spare_chunk.exchange(chunk, std::memory_order_acq_rel);
    if (chunk) free_chunk(chunk);
}

}  // namespace

Arena::~Arena() {
    arena_count.fetch_sub(1, std::memory_order_relaxed);
    Chunk* largest = chunks_;
    for (Chunk* chunk = chunks_; chunk; chunk = chunk->previous)
        if (chunk->bytes > largest->bytes) largest = chunk;
    while (chunks_) {
        Chunk* previous = chunks_->previous;
        if (chunks_ != largest) free_chunk(chunks_);
        chunks_ = previous;
    }
    if (largest) keep_as_spare(largest);
}

void* Arena::allocate_slow(std::size_t bytes, std::size_t total) {
    if (total < bytes) throw std::bad_alloc();
    // A block bigger than half a chunk gets a chunk of its own, so that the
    // room left in the current one is not thrown away.
    const bool alone = total > next_chunk_bytes_ / 2;
    Chunk* chunk = alone ? new_chunk(total) : take_chunk(next_chunk_bytes_);
    chunk->previous = chunks_;
    chunks_ = chunk;
    char* raw = reinterpret_cast<char*>(chunk + 1);
    if (!alone) {
        next_ = raw + total;
        end_ = raw + chunk->bytes;
        next_chunk_bytes_ = std::min(next_chunk_bytes_ * 2, next_chunk_bytes_ + largest_step);
    }
    ++open_references_;
    return detail::with_header(raw, this);
}

void Arena::destroy() { delete this; }

ArenaScope::ArenaScope(std::size_t text_bytes)
    : arena_(new Arena(text_bytes, std::max(text_bytes * chunk_bytes_per_text_byte, smallest_chunk))),
      previous_(detail::open_arena) {
    arena_count.fetch_add(1, std::memory_order_relaxed);
    detail::open_arena = arena_;
}

ArenaScope::~ArenaScope() {
    detail::open_arena = previous_;
    arena_->open_ = false;
    arena_->references_.fetch_add(arena_->open_references_, std::memory_order_relaxed);
    arena_->open_references_ = 0;
    // The scope's own reference: the arena goes now if nothing was kept.
    arena_->release();
}

std::size_t live_arenas() { return arena_count.load(std::memory_order_relaxed); }

void* allocate_on_heap(std::size_t bytes) {
    if (bytes > std::numeric_limits<std::size_t>::max() - detail::header_size) throw std::bad_alloc();
    return detail::with_header(::operator new(bytes + detail::header_size), nullptr);
}

void free_on_heap(void* block) noexcept { ::operator delete(static_cast<char*>(block) - detail::header_size); }

void* allocate(std::size_t bytes) { return allocate_here(bytes); }

void deallocate(void* block) noexcept { deallocate_here(block); }

}  // namespace quillory::json::memory
