#pragma once
// Storage for actions and nodes. Effects make and drop actions by the hundred
// in a frame (a board refill starts several per falling cell), and a level
// scene its nodes by the thousand, so blocks come from free lists by size
// instead of the general heap. Blocks are never handed back to the heap;
// the lists hold at most what was alive at the peak.
// Under AddressSanitizer every block is a plain heap block, so the sanitizer
// still sees each use after free.
#include <cstddef>

namespace engine::ActionPool {

void* allocate(std::size_t size);
void deallocate(void* block, std::size_t size);

}  // namespace engine::ActionPool
