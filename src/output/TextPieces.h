#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quorvane {

// Receives a text in pieces, in order.
using TextWrite = std::function<void(std::string_view)>;

// Gathers a text for a TextWrite in pieces of about 64 KB, so the writer is called
// rarely and a huge cell goes on as it is rather than being copied.
class TextPieces {
public:
    explicit TextPieces(const TextWrite& write) : write_(write) { text_.reserve(kPiece); }
    TextPieces(const TextPieces&) = delete;
    TextPieces& operator=(const TextPieces&) = delete;

    void append(std::string_view text)
    {
        if (text.size() >= kPiece) {
            finish();
            write_(text);
            return;
        }
        text_ += text;
        if (text_.size() >= kPiece)
            finish();
    }
    void append(char c)
    {
        text_ += c;
        if (text_.size() >= kPiece)
            finish();
    }
    // Hands on what is gathered; called once more at the end.
    void finish()
    {
        if (!text_.empty())
            write_(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kPiece = 1 << 16;
    const TextWrite& write_;
    std::string text_;
};

}  // namespace quorvane
