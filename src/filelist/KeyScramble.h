#pragma once
#include <string>
#include <string_view>

namespace quorvane {

// A character shift over the text's bytes, each taken as a code from 1 to 255: byte i
// moves by the code of key byte i modulo the key's length, wrapping within 1..255 so
// that no code becomes 0. Decoding undoes encoding for any text without NUL bytes,
// so every UTF-8 path survives the round trip. An empty key leaves the text as it is.
std::string EncodeWithKey(std::string_view text, std::string_view key);
std::string DecodeWithKey(std::string_view text, std::string_view key);

}  // namespace quorvane
