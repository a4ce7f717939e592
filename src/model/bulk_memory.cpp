#include "model/bulk_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

BulkBlock::BulkBlock(std::size_t bytes)
{
    const std::size_t rounded = (bytes + kUnit - 1) / kUnit * kUnit;
    // One unit more than asked, so that an aligned start always fits.
    map_bytes_ = rounded + kUnit;
    map_ = mmap(nullptr, map_bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map_ == MAP_FAILED) {
        map_ = nullptr;
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(map_);
    const std::uintptr_t aligned = (start + kUnit - 1) / kUnit * kUnit;
    data_ = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
    // Advice only: without huge pages the block works the same.
    madvise(data_, rounded, MADV_HUGEPAGE);
#endif
}

BulkBlock::~BulkBlock() { release(); }

BulkBlock::BulkBlock(BulkBlock&& other) noexcept
    : map_(std::exchange(other.map_, nullptr)),
      map_bytes_(std::exchange(other.map_bytes_, 0)),
      data_(std::exchange(other.data_, nullptr))
{
}

BulkBlock& BulkBlock::operator=(BulkBlock&& other) noexcept
{
    if (this != &other) {
        release();
        map_ = std::exchange(other.map_, nullptr);
        map_bytes_ = std::exchange(other.map_bytes_, 0);
        data_ = std::exchange(other.data_, nullptr);
    }
    return *this;
}

void BulkBlock::release()
{
    if (map_) munmap(map_, map_bytes_);
    map_ = data_ = nullptr;
    map_bytes_ = 0;
}
