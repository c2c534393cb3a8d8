/*
 * Prepares values for a workbook writer. SheetNumber decides which values can become exact
 * numbers, WithoutEquals strips every '=', and EscapeCellText rewrites what the writer would
 * mishandle. EscapeCellText walks the bytes one character at a time: ASCII one byte at a time,
 * anything else by the length utf8::Inspect reports.
 */
#include "SpreadsheetCells.h"

#include <cctype>

#include "Utf8.h"

namespace quorvane {
namespace {

// The largest 15-digit integer, 999999999999999, is below 2^53, so a double holds it exactly.
constexpr std::size_t kMaxExactDigits = 15;  // every such integer is exact in a double

bool IsHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "_x" followed by four hex digits and "_": a reader would turn it into one character.
bool StartsEscapeSequence(std::string_view text, std::size_t at)
{
    // The size test comes first, so the reads up to text[at + 6] stay inside the text.
    if (text.size() - at < 7 || text[at] != '_' || text[at + 1] != 'x' || text[at + 6] != '_')
        return false;
    for (std::size_t i = at + 2; i < at + 6; ++i) {
        if (!IsHex(text[i]))
            return false;
    }
    return true;
}

void AppendEscape(char32_t unit, std::string& out)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "_x";
    // Shifts 12, 8, 4 and 0 give four hex digits from the highest down: 0xFFFE becomes "_xFFFE_".
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
    out += '_';
}

}  // namespace

std::optional<std::uint64_t> SheetNumber(std::string_view value)
{
    // A lone "0" passes; "07" fails on its leading zero.
    if (value.empty() || value.size() > kMaxExactDigits || (value[0] == '0' && value.size() > 1))
        return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // At most 15 digits, so the number cannot overflow 64 bits.
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return number;
}

std::string WithoutEquals(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        if (c != '=')
            out += c;
    }
    return out;
}

std::string EscapeCellText(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
    std::size_t i = 0;
    while (i < value.size()) {
        const unsigned char b = bytes[i];
        if (b == 0) {
            AppendEscape(b, out);
            ++i;
        } else if (b < 0x80) {
            if (StartsEscapeSequence(value, i))
                out += "_x005F";
            out += static_cast<char>(b);
            ++i;
        } else {
            const utf8::Sequence s = utf8::Inspect(bytes + i, value.size() - i);
            if (!s.complete) {
                // A broken sequence becomes one U+FFFD, and i still moves on by the length Inspect
                // gave.
                utf8::Append(utf8::kReplacement, out);
            } else if (s.length == 3 && b == 0xEF && bytes[i + 1] == 0xBF && bytes[i + 2] >= 0xBE) {
                AppendEscape(bytes[i + 2] == 0xBE ? 0xFFFE : 0xFFFF, out);
            } else {
                out.append(value.substr(i, s.length));
            }
            i += s.length;
        }
    }
    return out;
}

}  // namespace quorvane
