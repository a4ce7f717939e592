#include "model/nameindex.h"

std::size_t NameIndex::hash_of(std::string_view name)
{
    // FNV-1a, 64 bits.
    std::size_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The slot holding `name`, or the empty slot where it would go.
std::size_t NameIndex::slot_of(std::string_view name, std::size_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const dicte* e = slots_[i];
        if (!e || (e->hash == hash && e->name == name)) return i;
    }
}

dicte* NameIndex::find(std::string_view name, std::size_t hash) const
{
    if (slots_.empty()) return nullptr;
    return slots_[slot_of(name, hash)];
}

void NameIndex::insert(dicte* e)
{
    if ((used_ + 1) * 2 > slots_.size()) grow();
    std::size_t i = slot_of(e->name, e->hash);
    e->same_next = slots_[i];
    if (!slots_[i]) ++used_;
    slots_[i] = e;
}

void NameIndex::remove(dicte* e)
{
    if (slots_.empty()) return;
    std::size_t i = slot_of(e->name, e->hash);
    dicte* head = slots_[i];
    if (!head) return;
    if (head != e) {
        for (dicte* p = head; p->same_next; p = p->same_next) {
            if (p->same_next == e) {
                p->same_next = e->same_next;
                break;
            }
        }
        e->same_next = nullptr;
        return;
    }
    slots_[i] = e->same_next;
    e->same_next = nullptr;
    if (slots_[i]) return;
    // Backward-shift deletion keeps every probe sequence unbroken.
    --used_;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t j = (i + 1) & mask; slots_[j]; j = (j + 1) & mask) {
        std::size_t home = slots_[j]->hash & mask;
        bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (movable) {
            slots_[i] = slots_[j];
            slots_[j] = nullptr;
            i = j;
        }
    }
}

void NameIndex::clear()
{
    slots_.clear();
    used_ = 0;
}

void NameIndex::grow()
{
    std::vector<dicte*> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
    const std::size_t mask = slots_.size() - 1;
    for (dicte* e : old) {
        if (!e) continue;
        std::size_t i = e->hash & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = e;
    }
}
