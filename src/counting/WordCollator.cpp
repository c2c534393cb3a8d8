/*
 * Orders words by the ICU root collation at secondary strength. Words made only of ASCII letters
 * and digits take a byte-level shortcut that never opens ICU. The collator is opened on first need
 * and kept for the object's life, and sort keys reuse one UTF-16 buffer. Words longer than
 * kLongestCollatedWord bypass ICU and sort after all other words.
 */
#include "WordCollator.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace quorvane {
namespace {

int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

bool IsPlainWord(std::string_view word)
{
    // OR-ing 0x20 folds an upper-case letter to lower case, so one range test accepts both cases.
    return word.size() <= WordCollator::kLongestCollatedWord && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    });
}

// In the root order every letter and digit has one primary weight and a common
// secondary one, digits before letters: byte order of the lower-cased words.
int ComparePlainWords(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Only bytes at or above 'A' are folded, so digits keep their values and stay before
        // letters. For example 'B' (0x42) becomes 'b' (0x62), so "B" comes after "a".
        const unsigned char x = static_cast<unsigned char>(a[i]) | (a[i] >= 'A' ? 0x20 : 0);
        const unsigned char y = static_cast<unsigned char>(b[i]) | (b[i] >= 'A' ? 0x20 : 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // A shorter word that is a prefix of the other comes first: "ab" before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

WordCollator::WordCollator() = default;

WordCollator::~WordCollator()
{
    ucol_close(collator_);
}

// Opened at the first word that needs it: most counts order plain words only, and
// opening loads the collation tables.
UCollator* WordCollator::collator() const
{
    if (collator_)
        return collator_;
    UErrorCode status = U_ZERO_ERROR;
    UCollator* opened = ucol_open("", &status);
    if (U_SUCCESS(status)) {
        ucol_setStrength(opened, UCOL_SECONDARY);
        ucol_setAttribute(opened, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
    }
    // A failure in any step closes what was opened and leaves collator_ null, so the next call
    // tries again.
    if (U_FAILURE(status)) {
        ucol_close(opened);
        throw std::runtime_error(std::string("collation unavailable: ") + u_errorName(status));
    }
    collator_ = opened;
    return collator_;
}

int WordCollator::compare(std::string_view a, std::string_view b) const
{
    // Lengths above INT32_MAX cannot be passed to ICU. Such words sort after all others and
    // compare equal among themselves.
    const bool longA = a.size() > kLongestCollatedWord;
    const bool longB = b.size() > kLongestCollatedWord;
    if (longA || longB)
        return longA == longB ? 0 : (longA ? 1 : -1);
    if (IsPlainWord(a) && IsPlainWord(b))
        return ComparePlainWords(a, b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(collator(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                                                     static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("cannot compare words: ") + u_errorName(status));
    return Sign(result);
}

void WordCollator::sortKey(std::string_view word, std::string& key) const
{
    key.clear();
    if (word.size() > kLongestKeyedWord)
        return;
    // Converting to UTF-16 never yields more code units than the word has UTF-8 bytes, so this
    // size is enough. Invalid bytes become U+FFFD.
    utf16_.resize(word.size());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16_.data(), static_cast<int32_t>(utf16_.size()), &length, word.data(),
                         static_cast<int32_t>(word.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("cannot make a sort key: ") + u_errorName(status));
    // ucol_getSortKey reports the full length it needs, counting the terminating zero. If that is
    // larger than the buffer, the buffer grows and the call repeats. For example, a reported 25
    // with a 26-byte buffer leaves a 24-byte key.
    key.resize(word.size() * 2 + 16);
    for (;;) {
        const int32_t needed = ucol_getSortKey(collator(), utf16_.data(), length,
                                               reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
        if (needed == 0)
            throw std::runtime_error("cannot make a sort key");
        if (static_cast<std::size_t>(needed) <= key.size()) {
            key.resize(static_cast<std::size_t>(needed) - 1);  // without its terminating zero
            return;
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}

}  // namespace quorvane
