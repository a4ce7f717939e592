// Large, zero-filled memory blocks for the record pools and the name index.
//
// A million-gate design faults in hundreds of megabytes page by page; the
// page faults alone took a sixth of the compile time. Blocks taken here are
// whole 2 MiB units that the kernel may back with huge pages (where it
// supports them), which makes those faults some five hundred times fewer.
#pragma once

#include <cstddef>

class BulkBlock {
public:
    BulkBlock() = default;
    // At least `bytes` zero-filled bytes, aligned to 2 MiB.
    explicit BulkBlock(std::size_t bytes);
    ~BulkBlock();
    BulkBlock(BulkBlock&& other) noexcept;
    BulkBlock& operator=(BulkBlock&& other) noexcept;
    BulkBlock(const BulkBlock&) = delete;
    BulkBlock& operator=(const BulkBlock&) = delete;

    void* data() const { return data_; }

    static constexpr std::size_t kUnit = std::size_t{2} << 20;

private:
    void release();

    void* map_ = nullptr;  // the whole mapping
    std::size_t map_bytes_ = 0;
    void* data_ = nullptr;  // its first 2 MiB boundary
};
