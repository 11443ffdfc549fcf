/*
 * Serves small blocks from per-thread free lists, one for each size class, and sends sizes of zero
 * or above kLargest to the global heap. allocate() pops a block, first carving a new chunk if the
 * list is empty, and deallocate() pushes it back. With the address sanitizer on, both use the
 * global heap directly.
 */
#include "engine/ActionPool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PINDORA_PLAIN_ACTION_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINDORA_PLAIN_ACTION_HEAP 1
#endif
#endif

namespace engine::ActionPool {

#ifdef PINDORA_PLAIN_ACTION_HEAP

void* allocate(std::size_t size) { return ::operator new(size); }
void deallocate(void* block, std::size_t size) { ::operator delete(block, size); }

#else

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 512;
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
    FreeBlock* next;
};

// One set of lists per thread, never destroyed: actions released during
// static destruction still find their list.
struct Lists {
    std::array<FreeBlock*, kLargest / kGrain> heads{};
};

Lists& lists() {
    thread_local Lists* own = new Lists();
    return *own;
}

// Rounds up to whole grains, counted from 0. With a grain of 16, sizes 1 to 16 give 0, 17 gives 1
// and 512 gives 31, the last list.
std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* allocate(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t k = classOf(size);
    FreeBlock*& head = lists().heads[k];
    if (!head) {
        // A chunk is carved into blocks of this class and never freed.
        const std::size_t blockSize = (k + 1) * kGrain;
        auto* chunk = static_cast<std::byte*>(::operator new(blockSize * kBlocksPerChunk));
        // Runs backwards so that the list hands out blocks in ascending address order.
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
            head = new (chunk + i * blockSize) FreeBlock{head};
        }
    }
    FreeBlock* block = head;
    head = block->next;
    return block;
}

void deallocate(void* block, std::size_t size) {
    if (!block) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    // The size must match the one given to allocate(), as it alone selects the list.
    FreeBlock*& head = lists().heads[classOf(size)];
    head = new (block) FreeBlock{head};
}

#endif

}  // namespace engine::ActionPool
