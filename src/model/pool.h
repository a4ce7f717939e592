// Record storage. Every record is created here and keeps its address until
// the process exits; release() drops what a record owns (strings, arrays)
// when flattening replaces it, so that no memory grows with the copies.
#pragma once

#include <deque>

template <class T>
class RecordPool {
public:
    T* make() { return &items_.emplace_back(); }
    T* make(const T& copy) { return &items_.emplace_back(copy); }
    void release(T* record) { *record = T{}; }
    std::size_t size() const { return items_.size(); }

private:
    std::deque<T> items_;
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
