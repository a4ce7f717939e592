// Record storage. Every record is created here and keeps its address until
// the process exits; release() drops what a record owns (strings, arrays)
// when flattening replaces it, so that no memory grows with the copies.
//
// The first chunks are small, so that a small design stays small; once a
// pool holds many records, it takes its chunks from bulk blocks, which cut
// the page faults of large designs (see bulk_memory.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include "model/bulk_memory.h"

template <class T>
class RecordPool {
public:
    RecordPool() = default;
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;
    ~RecordPool()
    {
        for (Bulk& b : bulk_) std::destroy_n(static_cast<T*>(b.block.data()), b.constructed);
    }

    // Returns every record to its starting state and keeps only the first
    // chunk, for the next description: for a process that compiles one
    // description after another (a fuzz target), never within a run.
    void clear()
    {
        for (Bulk& b : bulk_) std::destroy_n(static_cast<T*>(b.block.data()), b.constructed);
        bulk_.clear();
        if (small_.size() > 1) small_.resize(1);
        if (!small_.empty()) {
            for (std::size_t i = 0; i < std::min(made_, kSmallChunk); ++i) small_[0][i] = T{};
            next_ = small_[0].get();
            free_ = kSmallChunk;
        }
        made_ = 0;
    }

    T* make() { return &next_slot(); }
    T* make(const T& copy)
    {
        T& slot = next_slot();
        slot = copy;
        return &slot;
    }
    void release(T* record) { *record = T{}; }
    std::size_t size() const { return made_; }

private:
    static constexpr std::size_t kSmallChunk = 1024;
    static constexpr std::size_t kSmallChunks = 16;
    static constexpr std::size_t kBulkBytes = 4 * BulkBlock::kUnit;
    static constexpr std::size_t kBulkChunk = kBulkBytes / sizeof(T);

    struct Bulk {
        BulkBlock block;
        std::size_t constructed = 0;
    };

    T& next_slot()
    {
        if (free_ == 0) add_chunk();
        --free_;
        ++made_;
        return *next_++;
    }

    void add_chunk()
    {
        if (small_.size() < kSmallChunks) {
            small_.push_back(std::make_unique<T[]>(kSmallChunk));
            next_ = small_.back().get();
            free_ = kSmallChunk;
            return;
        }
        Bulk& b = bulk_.emplace_back(Bulk{BulkBlock(kBulkBytes), 0});
        T* first = static_cast<T*>(b.block.data());
        std::uninitialized_value_construct_n(first, kBulkChunk);
        b.constructed = kBulkChunk;
        next_ = first;
        free_ = kBulkChunk;
    }

    std::vector<std::unique_ptr<T[]>> small_;
    std::vector<Bulk> bulk_;
    T* next_ = nullptr;
    std::size_t free_ = 0;
    std::size_t made_ = 0;
};

// The clear() of every pool made so far.
inline std::vector<void (*)()>& pool_clearers()
{
    static std::vector<void (*)()> clearers;
    return clearers;
}

template <class T>
RecordPool<T>& pool()
{
    static RecordPool<T> instance;
    static const bool listed = (pool_clearers().push_back([] { instance.clear(); }), true);
    (void)listed;
    return instance;
}

template <class T>
T* make_record()
{
    return pool<T>().make();
}

template <class T>
void release_record(T* record)
{
    pool<T>().release(record);
}
