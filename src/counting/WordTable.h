#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quorvane {

// Word → count, open addressing with linear probing. Words of up to 16 bytes (nearly
// all of them) live inside their slot, so a lookup touches one cache line and compares
// two integers; longer words live in an arena, and words handed over as strings of
// their own (huge ones) stay in them, never copied.
class WordTable {
public:
    static constexpr std::size_t kInlineBytes = 16;
    static constexpr std::size_t kLongestWord = UINT32_MAX;

    WordTable() { rehash(1024); }

    void add(std::string_view word, std::uint64_t count = 1);
    // The same, with the word's first 16 bytes already zero-padded into two integers.
    void add(std::string_view word, std::uint64_t head0, std::uint64_t head1)
    {
        if (word.size() > kInlineBytes)
            return addLong(word, 1);
        const std::uint64_t key[2] = {head0, head1};
        addShort(key, static_cast<std::uint32_t>(word.size()), 1);
    }
    void add(std::string&& word, std::uint64_t, std::uint64_t) { addHeld(std::move(word), 1); }
    // Starts fetching the slot where the word's search begins, for an add soon after: a
    // table far larger than the cache (sequences of words) waits on memory at every add.
    void prefetch(std::string_view word, std::uint64_t head0, std::uint64_t head1) const
    {
        const std::uint64_t key[2] = {head0, head1};
        const std::uint64_t hash = word.size() > kInlineBytes
                                       ? LongHash(word)
                                       : ShortHash(key, static_cast<std::uint32_t>(word.size()));
        __builtin_prefetch(&slots_[hash & mask_]);
    }

    void merge(const WordTable& other);
    // Takes other's words, leaving it empty; free of copying when this table is empty,
    // which matters when one word is hundreds of megabytes long.
    void absorb(WordTable& other);
    void clear();

    // From now on the table also keeps, for each word, the number of files it was found
    // in. Such a table takes its words only through absorb(): from a table that keeps
    // files with their files, from any other as the words of one more file.
    void keepFiles();
    bool keepsFiles() const { return keepsFiles_; }

    std::size_t distinct() const { return used_; }
    // Bytes of the words longer than kInlineBytes, held apart from the slots.
    std::size_t longWordBytes() const { return arena_.size() + heldBytes_; }

    // f(std::string_view word, std::uint64_t count) for every word, in no set order.
    template <class F>
    void forEach(F&& f) const
    {
        for (const Slot& s : slots_) {
            if (s.count != 0)
                f(wordOf(s), s.count);
        }
    }
    // f(std::string word, std::uint64_t count) for every word, in no set order, leaving
    // the table empty; words held in strings of their own are moved out. A table that
    // keeps files calls f(word, count, std::uint32_t files).
    template <class F>
    void drain(F&& f)
    {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            const Slot& s = slots_[i];
            if (s.count == 0)
                continue;
            std::string word = isHeld(s) ? std::move(held_[s.key[0]]) : std::string(wordOf(s));
            if constexpr (std::is_invocable_v<F&, std::string, std::uint64_t, std::uint32_t>)
                f(std::move(word), s.count, files_[i]);
            else
                f(std::move(word), s.count);
        }
        clear();
    }

private:
    struct Slot {
        std::uint64_t key[2] = {0, 0};  // the word zero-padded, or {arena offset, 0}, or {held index, 1}
        std::uint64_t count = 0;        // 0 marks an empty slot
        std::uint32_t length = 0;
        std::uint32_t tag = 0;          // high half of the hash
    };

    static std::uint64_t ShortHash(const std::uint64_t (&key)[2], std::uint32_t length);
    static std::uint64_t LongHash(std::string_view word);
    std::uint64_t hashOf(const Slot& s) const;
    static bool isHeld(const Slot& s) { return s.length > kInlineBytes && s.key[1] != 0; }
    std::string_view wordOf(const Slot& s) const
    {
        if (s.length <= kInlineBytes)
            return std::string_view(reinterpret_cast<const char*>(s.key), s.length);
        return isHeld(s) ? std::string_view(held_[s.key[0]]) : std::string_view(arena_.data() + s.key[0], s.length);
    }

    void addShort(const std::uint64_t (&key)[2], std::uint32_t length, std::uint64_t count);
    void addLong(std::string_view word, std::uint64_t count);
    void addHeld(std::string&& word, std::uint64_t count);
    // For a word longer than kInlineBytes: its count raised by `count` if it is in the
    // table (nullptr), else an empty slot with its length and tag, for the caller to fill.
    Slot* newLongSlot(std::string_view word, std::uint64_t count);
    // Adds other's words; with `takeHeld` (other's held words) those are moved, not copied.
    void mergeFrom(const WordTable& other, std::vector<std::string>* takeHeld);
    // The same into a table that keeps files (see keepFiles).
    void mergeKeepingFiles(const WordTable& other, std::vector<std::string>* takeHeld);
    // The slot of `s`, a slot of `other`, in this table: the one holding its word, or the
    // empty one where the word goes.
    std::size_t slotFor(const WordTable& other, const Slot& s) const;
    // Room for `words` words without growing.
    void reserve(std::size_t words);
    void occupy(Slot& s, std::uint64_t count);
    void rehash(std::size_t capacity);

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> files_;  // beside the slots, for a table that keeps files
    bool keepsFiles_ = false;
    std::vector<char> arena_;
    std::vector<std::string> held_;
    std::size_t heldBytes_ = 0;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};

inline std::uint64_t WordTable::ShortHash(const std::uint64_t (&key)[2], std::uint32_t length)
{
    std::uint64_t h = key[0] * 0x9E3779B97F4A7C15ull + key[1] * 0xC2B2AE3D27D4EB4Full + length;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
}

inline void WordTable::occupy(Slot& s, std::uint64_t count)
{
    s.count = count;
    if (++used_ * 10 > slots_.size() * 7)  // a load of 0.7 keeps probes short and the table small
        rehash(slots_.size() * 2);
}

inline void WordTable::addShort(const std::uint64_t (&key)[2], std::uint32_t length, std::uint64_t count)
{
    const std::uint64_t hash = ShortHash(key, length);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.count == 0) {
            s.key[0] = key[0];
            s.key[1] = key[1];
            s.length = length;
            s.tag = tag;
            occupy(s, count);
            return;
        }
        if (s.tag == tag && s.length == length && s.key[0] == key[0] && s.key[1] == key[1]) {
            s.count += count;
            return;
        }
    }
}

inline void WordTable::add(std::string_view word, std::uint64_t count)
{
    if (word.size() > kInlineBytes)
        return addLong(word, count);
    std::uint64_t key[2] = {0, 0};
    std::memcpy(key, word.data(), word.size());
    addShort(key, static_cast<std::uint32_t>(word.size()), count);
}

}  // namespace quorvane
