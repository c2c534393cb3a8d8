#include "WordScanner.h"

#include "WordRule.h"

namespace quorvane {

const std::array<std::uint8_t, 256> WordScanner::kClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0x80; c < 0x100; ++c)
        classes[c] = kHigh;
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = kUpper;
    for (const std::string_view group : kPunctuationGroups) {
        for (const char c : group)
            classes[static_cast<unsigned char>(c)] = kPunctuation;
    }
    for (const char c : {' ', '\t', '\r', '\n'})
        classes[static_cast<unsigned char>(c)] = kSeparator;
    return classes;
}();

}  // namespace quorvane
