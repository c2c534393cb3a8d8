#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace quorvane {

// Word → count, open addressing with linear probing. Words live in one arena so a
// count costs one hash, one probe sequence and, the first time, one append.
class WordTable {
public:
    WordTable() { rehash(1024); }

    void add(std::string_view word, std::uint64_t count = 1) { addHashed(Hash(word), word, count); }
    void merge(const WordTable& other);
    void clear();

    std::size_t distinct() const { return used_; }
    std::uint64_t total() const { return total_; }

    // f(std::string_view word, std::uint64_t count) for every word, in no set order.
    template <class F>
    void forEach(F&& f) const
    {
        for (const Slot& s : slots_) {
            if (s.count != 0)
                f(std::string_view(arena_.data() + s.offset, s.length), s.count);
        }
    }

    static std::uint64_t Hash(std::string_view word);

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint64_t count = 0;  // 0 marks an empty slot
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };

    void addHashed(std::uint64_t hash, std::string_view word, std::uint64_t count);
    void rehash(std::size_t capacity);

    std::vector<Slot> slots_;
    std::vector<char> arena_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::uint64_t total_ = 0;
};

inline std::uint64_t WordTable::Hash(std::string_view word)
{
    const char* p = word.data();
    std::size_t n = word.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xC2B2AE3D27D4EB4Full);
    while (n >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 32);
}

inline void WordTable::addHashed(std::uint64_t hash, std::string_view word, std::uint64_t count)
{
    std::size_t i = hash & mask_;
    for (;;) {
        Slot& s = slots_[i];
        if (s.count == 0)
            break;
        if (s.hash == hash && s.length == word.size()
            && std::memcmp(arena_.data() + s.offset, word.data(), word.size()) == 0) {
            s.count += count;
            total_ += count;
            return;
        }
        i = (i + 1) & mask_;
    }
    Slot& s = slots_[i];
    s.hash = hash;
    s.count = count;
    s.offset = arena_.size();
    s.length = word.size();
    arena_.insert(arena_.end(), word.begin(), word.end());
    total_ += count;
    if (++used_ * 2 > slots_.size())
        rehash(slots_.size() * 2);
}

}  // namespace quorvane
