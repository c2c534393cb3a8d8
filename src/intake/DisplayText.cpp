/*
 * Turns a name into one-line display text. The bytes are kept as UTF-8 when valid, else decoded as
 * Windows-1252. The resulting UTF-8 is then rewritten so that control characters and backslashes
 * show as escapes.
 */
#include "DisplayText.h"

#include <optional>

#include "TextDecoder.h"
#include "Utf8.h"

namespace quorvane {
namespace {

// The code of the control character that starts at `i` of valid UTF-8 text, if one does.
std::optional<unsigned> ControlAt(std::string_view text, std::size_t i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F)
        return byte;
    // A C1 control U+0080..U+009F is C2 followed by a second byte equal to its code, so that byte
    // is the code: C2 9B gives 0x9B.
    if (byte == 0xC2 && i + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (next >= 0x80 && next <= 0x9F)
            return next;
    }
    return std::nullopt;
}

std::string WithVisibleControls(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            shown += "\\\\";
            continue;
        }
        const std::optional<unsigned> control = ControlAt(text, i);
        if (!control) {
            // Bytes of other multi-byte characters are copied one at a time, since their
            // continuation bytes never pass the tests in ControlAt.
            shown += text[i];
            continue;
        }
        switch (*control) {
        case '\t': shown += "\\t"; break;
        case '\n': shown += "\\n"; break;
        case '\r': shown += "\\r"; break;
        default: {
            constexpr char kDigits[] = "0123456789abcdef";
            shown += "\\x";
            // High nibble, then low: 0x1B gives "1b".
            shown += kDigits[*control >> 4];
            shown += kDigits[*control & 0xF];
        }
        }
        if (*control >= 0x80)
            ++i;  // the second byte of its UTF-8 form
    }
    return shown;
}

}  // namespace

std::string DisplayText(std::string_view name)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
    utf8::Validator validator;
    validator.feed(bytes, name.size());
    if (validator.finish())
        return WithVisibleControls(name);
    std::string text;
    // The decoder's output is valid UTF-8, so the escaping below walks it the same way as a valid
    // name.
    TextDecoder(TextEncoding::Windows1252).decode(bytes, name.size(), true, text);
    return WithVisibleControls(text);
}

}  // namespace quorvane
