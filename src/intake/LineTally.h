#pragma once
#include <cstdint>
#include <string_view>

namespace quorvane {

// The lines of a text that comes in parts: a line ends at LF, at CR LF, or at a CR
// that no LF follows, and the last line needs no end. A part may end between the CR
// and the LF of a pair; the tallies of consecutive parts join into the whole text's.
class LineTally {
public:
    void feed(std::string_view text);
    // This text followed by `next`'s.
    void append(const LineTally& next);
    std::uint64_t lines() const { return ends_ + (openLine_ ? 1 : 0); }

private:
    void joinAt(char first);

    std::uint64_t ends_ = 0;
    bool empty_ = true;
    bool startsWithLf_ = false;
    bool endsWithCr_ = false;
    bool openLine_ = false;  // the text so far ends inside a line
};

}  // namespace quorvane
