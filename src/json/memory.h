#pragma once

#include <cstddef>

// Memory behind the strings and containers of Value. A parse allocates the
// whole document from one arena of its own: a few large chunks handed out
// front to back, so the parse does no per-string malloc, a later walk over the
// document reads memory in order, and freeing it is cheap. Whoever ends up
// holding a part of the document (a value moved out of it into a record that
// outlives it, say) keeps that arena alive; copies and any growth after the
// parse go to the heap. How the arena does it is the engine's own business
// (detail/arena.h).
namespace quillory::json::memory {

// A block of `bytes`: from the arena of the parse under way on this thread,
// else from the heap.
void* allocate(std::size_t bytes);

// Lets go of a block that allocate gave.
void deallocate(void* block) noexcept;

}  // namespace quillory::json::memory
