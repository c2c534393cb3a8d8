#pragma once
#include <string>
#include <string_view>

#include "AlignedText.h"

namespace quorvane::testing {

// The whole aligned results text as one string.
inline std::string AlignedText(const ResultsTable& table)
{
    std::string text;
    WriteAlignedText(table, [&](std::string_view piece) { text.append(piece); });
    return text;
}

}  // namespace quorvane::testing
