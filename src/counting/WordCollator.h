#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct UCollator;

namespace quorvane {

// Compares words as a sorted desktop list does: the Unicode collation algorithm's
// default order (ICU root), letter case ignored and accents distinguished. Words that
// differ only in case compare equal here; CompareWords adds the tie-break. Not shared
// between threads: each sorter owns one.
class WordCollator {
public:
    WordCollator();
    ~WordCollator();
    WordCollator(const WordCollator&) = delete;
    WordCollator& operator=(const WordCollator&) = delete;

    int compare(std::string_view a, std::string_view b) const;

    // A key whose byte order (as unsigned bytes) is the order of compare(); empty for
    // words too long to be worth a key, which must then be compared with compare().
    void sortKey(std::string_view word, std::string& key) const;

    static constexpr std::size_t kLongestKeyedWord = 1 << 16;
    // The longest word the collation can take. Longer words, which only the in-memory
    // method counts, come after all others and among themselves compare equal (so in
    // byte order once CompareWords breaks the tie); no word that long is plain.
    static constexpr std::size_t kLongestCollatedWord = INT32_MAX;

private:
    UCollator* collator() const;

    mutable UCollator* collator_ = nullptr;
    mutable std::u16string utf16_;
};

// True for words of ASCII letters and digits only, the words the collator orders
// without ICU: digits before letters, letters by their lower case.
bool IsPlainWord(std::string_view word);
int ComparePlainWords(std::string_view a, std::string_view b);

}  // namespace quorvane
