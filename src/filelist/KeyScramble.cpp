/*
 * Scrambles and unscrambles byte strings by adding or subtracting the key's bytes in turn,
 * wrapping within 1 to 255.
 */
#include "KeyScramble.h"

namespace quorvane {
namespace {

constexpr int kHighestCode = 255;

template <class Shift>
std::string ShiftWithKey(std::string_view text, std::string_view key, Shift shift)
{
    if (key.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t p = 0;
    for (const char ch : text) {
        const int c = static_cast<unsigned char>(ch);
        const int k = static_cast<unsigned char>(key[p]);
        // The key index cycles, so with a three-byte key, text byte four uses key byte one again.
        p = (p + 1) % key.size();
        out.push_back(static_cast<char>(static_cast<unsigned char>(shift(c, k))));
    }
    return out;
}

}  // namespace

std::string EncodeWithKey(std::string_view text, std::string_view key)
{
    return ShiftWithKey(text, key, [](int c, int k) {
        const int v = c + k;
        // Example: c 200 and k 100 give 300, stored as 45; decoding gives 45 - 100 = -55, plus 255
        // is 200.
        return v > kHighestCode ? v - kHighestCode : v;
    });
}

std::string DecodeWithKey(std::string_view text, std::string_view key)
{
    return ShiftWithKey(text, key, [](int c, int k) {
        const int v = c - k;
        return v < 1 ? v + kHighestCode : v;
    });
}

}  // namespace quorvane
