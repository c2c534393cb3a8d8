#include "WordTable.h"

#include <algorithm>

namespace quorvane {

void WordTable::merge(const WordTable& other)
{
    for (const Slot& s : other.slots_) {
        if (s.count != 0)
            addHashed(s.hash, std::string_view(other.arena_.data() + s.offset, s.length), s.count);
    }
}

void WordTable::clear()
{
    // A table that once held a huge file should not cost a huge reset per small file.
    if (slots_.size() > (1u << 16))
        slots_.assign(1024, Slot{});
    else
        std::fill(slots_.begin(), slots_.end(), Slot{});
    mask_ = slots_.size() - 1;
    arena_.clear();
    used_ = 0;
    total_ = 0;
}

void WordTable::rehash(std::size_t capacity)
{
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (const Slot& s : old) {
        if (s.count == 0)
            continue;
        std::size_t i = s.hash & mask_;
        while (slots_[i].count != 0)
            i = (i + 1) & mask_;
        slots_[i] = s;
    }
}

}  // namespace quorvane
