#include "model/nameindex.h"

std::size_t NameIndex::hash_of(std::string_view name)
{
    // FNV-1a, 64 bits.
    std::size_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Mix the high bits down: slots are taken from the low bits, which FNV
    // leaves nearly sequential for names that differ in their last digit.
    h ^= h >> 32;
    h *= 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
    return h;
}

// The slot holding `name`, or the empty slot where it would go.
std::size_t NameIndex::slot_of(std::string_view name, std::size_t hash) const
{
    const std::size_t mask = capacity_ - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (!s.entry || (s.hash == hash && s.entry->name == name)) return i;
    }
}

dicte* NameIndex::find(std::string_view name, std::size_t hash) const
{
    if (capacity_ == 0) return nullptr;
    return slots_[slot_of(name, hash)].entry;
}

void NameIndex::insert(dicte* e)
{
    if ((used_ + 1) * 2 > capacity_) grow();
    std::size_t i = slot_of(e->name, e->hash);
    e->same_next = slots_[i].entry;
    if (!slots_[i].entry) ++used_;
    slots_[i] = Slot{e->hash, e};
}

void NameIndex::remove(dicte* e)
{
    if (capacity_ == 0) return;
    std::size_t i = slot_of(e->name, e->hash);
    dicte* head = slots_[i].entry;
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
    slots_[i].entry = e->same_next;
    e->same_next = nullptr;
    if (slots_[i].entry) return;
    // Backward-shift deletion keeps every probe sequence unbroken.
    --used_;
    const std::size_t mask = capacity_ - 1;
    for (std::size_t j = (i + 1) & mask; slots_[j].entry; j = (j + 1) & mask) {
        std::size_t home = slots_[j].hash & mask;
        bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (movable) {
            slots_[i] = slots_[j];
            slots_[j] = Slot{};
            i = j;
        }
    }
}

void NameIndex::clear()
{
    small_.clear();
    bulk_ = BulkBlock();
    slots_ = nullptr;
    capacity_ = 0;
    used_ = 0;
}

void NameIndex::grow()
{
    std::vector<Slot> old_small = std::move(small_);
    BulkBlock old_bulk = std::move(bulk_);
    const Slot* old = slots_;
    const std::size_t old_capacity = capacity_;

    capacity_ = old_capacity == 0 ? 64 : old_capacity * 2;
    small_.clear();
    if (capacity_ * sizeof(Slot) < BulkBlock::kUnit) {
        small_.assign(capacity_, Slot{});
        slots_ = small_.data();
    } else {
        bulk_ = BulkBlock(capacity_ * sizeof(Slot));
        slots_ = static_cast<Slot*>(bulk_.data());
    }
    const std::size_t mask = capacity_ - 1;
    for (std::size_t k = 0; k < old_capacity; ++k) {
        const Slot& s = old[k];
        if (!s.entry) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].entry) i = (i + 1) & mask;
        slots_[i] = s;
    }
}
