// Record storage. Every record is created here and keeps its address until
// the process exits; release() drops what a record owns (strings, arrays)
// when flattening replaces it, so that no memory grows with the copies.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class RecordPool {
public:
    T* make() { return &next_slot(); }
    T* make(const T& copy)
    {
        T& slot = next_slot();
        slot = copy;
        return &slot;
    }
    void release(T* record) { *record = T{}; }
    std::size_t size() const { return chunks_.empty() ? 0 : (chunks_.size() - 1) * kChunk + used_; }

private:
    static constexpr std::size_t kChunk = 1024;

    T& next_slot()
    {
        if (chunks_.empty() || used_ == kChunk) {
            chunks_.push_back(std::make_unique<T[]>(kChunk));
            used_ = 0;
        }
        return chunks_.back()[used_++];
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t used_ = 0;
};

template <class T>
RecordPool<T>& pool()
{
    static RecordPool<T> instance;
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
