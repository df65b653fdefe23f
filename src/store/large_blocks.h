// Memory of the store's largest arrays (the record pools, the list's node
// blocks, the place index's numbers) in the system's large pages: a walk of a
// layer or a repair touches records far apart in a drawing of a million, and
// each of those on a page of its own costs a page-table walk on top of the
// miss. Below a large page's size, or under the sanitizers, it is the plain
// heap, so every block stays under their eye.
#pragma once
#include <cstddef>

// 1 in the sanitizer builds: the store's own memory schemes (the record pool,
// the large pages) give way to the plain heap there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QELVRA_PLAIN_HEAP 1
#endif
#endif
#if !defined(QELVRA_PLAIN_HEAP) && defined(__SANITIZE_ADDRESS__)
#define QELVRA_PLAIN_HEAP 1
#endif
#ifndef QELVRA_PLAIN_HEAP
#define QELVRA_PLAIN_HEAP 0
#endif

// The size of a large page: a block of at least this much is worth one.
inline constexpr std::size_t LargePageBytes = std::size_t(2) << 20;

// Uninitialised room of `bytes`, aligned for any object; never null (throws
// std::bad_alloc as new does). Given back with the same size, it waits for
// the next taker (up to a few hundred MB kept) rather than going back to the
// system at once.
void* TakeLargeBlock(std::size_t bytes);
void GiveLargeBlock(void* p, std::size_t bytes) noexcept;
// The kept blocks and the rest of the last run back to the system now: a
// bench that starts each read as the first of a session calls it beside
// malloc_trim.
void GiveBackKeptLargeBlocks();
// Brings in at once the pages of a range about to be written through, in
// one call: each would otherwise fault on its own as the writes reach it.
// Only advice: where the system cannot, the writes fault as they would.
void FillPagesAhead(void* p, std::size_t bytes) noexcept;
