#pragma once

#include <cstdint>

namespace merko {

// Memory freed after a large reply is kept by malloc for reuse, and a reply takes it in many
// pieces of many sizes, so much of it would stay with the process for good. After a large reply
// that was refused (by the transport's cap, or as not parsing: a hostile server's, most likely,
// and it may send another) the freed memory goes back to the system.

// From this size on a refused reply gives its memory back.
inline constexpr std::uint64_t largeReplyBytes = 1 << 20;

// Large blocks (a reply's bytes, its text, its parser's copy) are mapped on their own and go
// back to the system as soon as they are freed. Without this, malloc raises that bound to 32 MB
// after the first large block it frees, and later blocks up to that size stay in the heap of the
// thread that freed them, where nothing gives them back. Process-wide; called by the transport
// before its first post.
void keepLargeBlocksOutOfTheHeap();

// Gives back what malloc holds free in its heaps. Call it once the reply's last copies are gone.
void giveBackFreedMemory();

// The same, once the handler running on the application's thread has returned (the reply's copies
// go with it); at once on any other thread.
void giveBackFreedMemoryLater();

} // namespace merko
