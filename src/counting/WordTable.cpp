/*
 * Counts words in an open-addressing hash table with linear probing over a power-of-two slot
 * array, where a slot whose count is zero is empty. A word of up to kInlineBytes bytes sits in the
 * slot's key itself. A longer one is stored either in arena_, marked by key[1] 0 with key[0] its
 * offset, or as a string in held_, marked by key[1] 1 with key[0] its index. When keepFiles() is
 * on, files_ runs parallel to slots_ and holds each word's file count. Tables are joined by merge
 * or absorb, and rehash rebuilds the slots whenever their number changes.
 */
#include "WordTable.h"

#include <algorithm>
#include <stdexcept>

namespace quorvane {

std::uint64_t WordTable::LongHash(std::string_view word)
{
    const char* p = word.data();
    std::size_t n = word.size();
    // The length is mixed in because the tail is zero-padded, which would otherwise give "ab" and
    // "ab\0" the same hash.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xC2B2AE3D27D4EB4Full);
    while (n >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    std::uint64_t v = 0;
    // The last 0 to 7 bytes fill the low end of a zeroed word, so an empty tail adds zero.
    std::memcpy(&v, p, n);
    h = (h ^ v) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return h ^ (h >> 29);
}

std::uint64_t WordTable::hashOf(const Slot& s) const
{
    return s.length <= kInlineBytes ? ShortHash(s.key, s.length) : LongHash(wordOf(s));
}

WordTable::Slot* WordTable::newLongSlot(std::string_view word, std::uint64_t count)
{
    // The slot's length field is 32 bits wide, so a longer word could not be stored.
    if (word.size() > kLongestWord)
        throw std::length_error("word longer than 4 GiB");
    const std::uint64_t hash = LongHash(word);
    // The low hash bits pick the start slot and the high bits become the tag, so a tag mismatch
    // skips most byte comparisons.
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.count == 0) {
            // A fresh slot defaults to arena storage; the caller sets key[0] and then calls
            // occupy.
            s.key[1] = 0;
            s.length = static_cast<std::uint32_t>(word.size());
            s.tag = tag;
            return &s;
        }
        // A word already present only gains the count, and nullptr tells the caller that nothing
        // remains to store.
        if (s.tag == tag && s.length == word.size() && wordOf(s) == word) {
            s.count += count;
            return nullptr;
        }
    }
}

void WordTable::addLong(std::string_view word, std::uint64_t count)
{
    if (Slot* s = newLongSlot(word, count)) {
        s->key[0] = arena_.size();
        arena_.insert(arena_.end(), word.begin(), word.end());
        occupy(*s, count);
    }
}

void WordTable::addHeld(std::string&& word, std::uint64_t count)
{
    if (word.size() <= kInlineBytes)
        return add(std::string_view(word), count);
    if (Slot* s = newLongSlot(word, count)) {
        held_.push_back(std::move(word));
        heldBytes_ += held_.back().size();
        s->key[0] = held_.size() - 1;
        s->key[1] = 1;
        occupy(*s, count);
    }
}

void WordTable::merge(const WordTable& other)
{
    mergeFrom(other, nullptr);
}

void WordTable::absorb(WordTable& other)
{
    // An empty table with the same file mode takes the other's contents by swap; other then holds
    // this table's old empty state and is cleared.
    if (used_ == 0 && keepsFiles_ == other.keepsFiles_)
        std::swap(*this, other);
    else if (keepsFiles_)
        mergeKeepingFiles(other, &other.held_);
    else
        mergeFrom(other, &other.held_);
    other.clear();
}

void WordTable::keepFiles()
{
    keepsFiles_ = true;
    files_.assign(slots_.size(), 0);
}

void WordTable::reserve(std::size_t words)
{
    std::size_t capacity = slots_.size();
    // Keeps the load at or below 0.7. With 1024 slots and 800 words, 8000 > 7168 doubles the table
    // to 2048, where 8000 <= 14336 stops.
    while (words * 10 > capacity * 7)
        capacity *= 2;
    if (capacity != slots_.size())
        rehash(capacity);
}

void WordTable::mergeFrom(const WordTable& other, std::vector<std::string>* takeHeld)
{
    // Grown at once to hold the larger of the two (their words mostly overlap), not
    // step by step through every size between.
    reserve(std::max(used_, other.used_));
    for (const Slot& s : other.slots_) {
        if (s.count == 0)
            continue;
        if (s.length <= kInlineBytes)
            addShort(s.key, s.length, s.count);
        else if (takeHeld && isHeld(s))
            addHeld(std::move((*takeHeld)[s.key[0]]), s.count);
        else
            addLong(other.wordOf(s), s.count);
    }
}

std::size_t WordTable::slotFor(const WordTable& other, const Slot& s) const
{
    const std::string_view word = other.wordOf(s);
    // Both tables hash the same way, so the other table's hash locates the word here too. The loop
    // returns the matching slot or the first empty one.
    for (std::size_t i = other.hashOf(s) & mask_;; i = (i + 1) & mask_) {
        const Slot& t = slots_[i];
        if (t.count == 0)
            return i;
        if (t.tag != s.tag || t.length != s.length)
            continue;
        if (s.length <= kInlineBytes ? t.key[0] == s.key[0] && t.key[1] == s.key[1] : wordOf(t) == word)
            return i;
    }
}

void WordTable::mergeKeepingFiles(const WordTable& other, std::vector<std::string>* takeHeld)
{
    reserve(std::max(used_, other.used_));
    for (std::size_t k = 0; k < other.slots_.size(); ++k) {
        const Slot& s = other.slots_[k];
        if (s.count == 0)
            continue;
        // A word from a table without files counts as being in one file.
        const std::uint32_t files = other.keepsFiles_ ? other.files_[k] : 1;
        const std::size_t i = slotFor(other, s);
        Slot& t = slots_[i];
        if (t.count != 0) {
            t.count += s.count;
            files_[i] += files;
            continue;
        }
        // Copying the slot brings inline bytes and, for held words, key[1] 1; only the storage of
        // long words must be redone.
        t = s;
        if (s.length > kInlineBytes && takeHeld && isHeld(s)) {
            held_.push_back(std::move((*takeHeld)[s.key[0]]));
            heldBytes_ += held_.back().size();
            t.key[0] = held_.size() - 1;
        } else if (s.length > kInlineBytes) {
            const std::string_view word = other.wordOf(s);
            t.key[0] = arena_.size();
            t.key[1] = 0;
            arena_.insert(arena_.end(), word.begin(), word.end());
        }
        files_[i] = files;
        occupy(t, s.count);  // last: it may move the slots
    }
}

void WordTable::clear()
{
    // Keeps the size its last words needed, so that the next piece of a large file does
    // not grow it again step by step; but a table that once held a huge file should not
    // cost a huge reset per small file after it.
    std::size_t needed = 1024;
    // With used_ 5000, needed doubles from 1024 to 8192 (57344 >= 50000); slots are reallocated
    // only when more than max(8192, 65536).
    while (used_ * 10 > needed * 7)
        needed *= 2;
    if (slots_.size() > std::max<std::size_t>(needed, 1u << 16))
        slots_.assign(needed, Slot{});
    else
        std::fill(slots_.begin(), slots_.end(), Slot{});
    mask_ = slots_.size() - 1;
    if (keepsFiles_)
        files_.assign(slots_.size(), 0);
    if (arena_.capacity() > (1u << 20))
        std::vector<char>().swap(arena_);
    else
        arena_.clear();
    std::vector<std::string>().swap(held_);
    heldBytes_ = 0;
    used_ = 0;
}

void WordTable::rehash(std::size_t capacity)
{
    std::vector<Slot> old = std::move(slots_);
    std::vector<std::uint32_t> oldFiles = std::move(files_);
    slots_.assign(capacity, Slot{});
    if (keepsFiles_)
        files_.assign(capacity, 0);
    mask_ = capacity - 1;
    for (std::size_t k = 0; k < old.size(); ++k) {
        const Slot& s = old[k];
        if (s.count == 0)
            continue;
        // Old slots hold no duplicates, so reinsertion only probes for an empty slot without
        // comparing words.
        std::size_t i = hashOf(s) & mask_;
        while (slots_[i].count != 0)
            i = (i + 1) & mask_;
        slots_[i] = s;
        if (keepsFiles_)
            files_[i] = oldFiles[k];
    }
}

}  // namespace quorvane
