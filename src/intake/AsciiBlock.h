#pragma once
// Sixteen bytes of text in one SSE2 register, classified for the word rule at once
// instead of byte by byte. Where SSE2 is missing the scanner reads byte by byte only.
#if defined(__SSE2__)
#define QUORVANE_ASCII_BLOCKS 1
#include <cstdint>
#include <emmintrin.h>

namespace quorvane {

// Bit i of every mask stands for byte i of the block.
class AsciiBlock {
public:
    explicit AsciiBlock(const unsigned char* p) : v_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) {}

    // Space, tab, CR and LF: the bytes that end a word.
    unsigned separators() const
    {
        const __m128i space = _mm_cmpeq_epi8(v_, _mm_set1_epi8(' '));
        const __m128i tab = _mm_cmpeq_epi8(v_, _mm_set1_epi8('\t'));
        const __m128i cr = _mm_cmpeq_epi8(v_, _mm_set1_epi8('\r'));
        const __m128i lf = _mm_cmpeq_epi8(v_, _mm_set1_epi8('\n'));
        return Mask(_mm_or_si128(_mm_or_si128(space, tab), _mm_or_si128(cr, lf)));
    }
    // CR and LF: the bytes that end a line.
    unsigned lineEnds() const
    {
        return Mask(_mm_or_si128(_mm_cmpeq_epi8(v_, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v_, _mm_set1_epi8('\n'))));
    }
    // The 32 ASCII punctuation marks: printable ASCII that is neither letter nor digit.
    unsigned punctuation() const
    {
        const __m128i alphanumeric = _mm_or_si128(Between('0', '9'), _mm_or_si128(Between('A', 'Z'), Between('a', 'z')));
        return Mask(_mm_andnot_si128(alphanumeric, Between('!', '~')));
    }
    // Bytes of 0x80 and above: parts of characters beyond ASCII.
    unsigned highBytes() const { return Mask(v_); }

    // The first n bytes (n <= 16), ASCII capitals lowered when asked, the rest zero.
    AsciiBlock prefix(unsigned n, bool lowerCase) const
    {
        __m128i v = _mm_and_si128(v_, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPrefixMasks + 16 - n)));
        if (lowerCase)
            v = _mm_or_si128(v, _mm_and_si128(Between('A', 'Z', v), _mm_set1_epi8(0x20)));
        return AsciiBlock(v);
    }

    // The bytes as two little-endian integers.
    std::uint64_t head0() const { return static_cast<std::uint64_t>(_mm_cvtsi128_si64(v_)); }
    std::uint64_t head1() const { return static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v_, v_))); }

private:
    explicit AsciiBlock(__m128i v) : v_(v) {}

    static unsigned Mask(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
    // Bytes from `low` to `high`; both below 0x7F, so the signed compares leave out
    // every byte of 0x80 and above.
    static __m128i Between(char low, char high, __m128i v)
    {
        return _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(static_cast<char>(low - 1))),
                             _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(high + 1)), v));
    }
    __m128i Between(char low, char high) const { return Between(low, high, v_); }

    alignas(16) static constexpr unsigned char kPrefixMasks[32] = {
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    };

    __m128i v_;
};

// Up to 16 bytes of a word as two little-endian integers.
struct WordHeads {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    // The bytes at the positions set in the mask taken out, the bytes above moved down;
    // `length` goes down by one per byte taken out.
    WordHeads without(unsigned positions, unsigned& length) const
    {
        __extension__ using Bytes = unsigned __int128;
        Bytes v = (Bytes(high) << 64) | low;
        while (positions != 0) {
            // Highest first, so the positions still to go stay where they were.
            const unsigned k = 31 - static_cast<unsigned>(__builtin_clz(positions));
            positions &= ~(1u << k);
            --length;
            const Bytes below = (Bytes(1) << (8 * k)) - 1;
            v = (v & below) | (((v >> (8 * k)) >> 8) << (8 * k));
        }
        return {static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64)};
    }
};

// 64 bytes classified: bit i of each mask stands for byte i.
struct TextWindow {
    explicit TextWindow(const unsigned char* p)
    {
        for (unsigned k = 0; k < 4; ++k) {
            const AsciiBlock block(p + 16 * k);
            separators |= std::uint64_t(block.separators()) << (16 * k);
            punctuation |= std::uint64_t(block.punctuation()) << (16 * k);
            highBytes |= std::uint64_t(block.highBytes()) << (16 * k);
        }
    }
    // Apart, since only sequences of words need them.
    static std::uint64_t LineEnds(const unsigned char* p)
    {
        std::uint64_t mask = 0;
        for (unsigned k = 0; k < 4; ++k)
            mask |= std::uint64_t(AsciiBlock(p + 16 * k).lineEnds()) << (16 * k);
        return mask;
    }
    // Bits 0 to n - 1, for n up to 64.
    static std::uint64_t Below(unsigned n) { return n >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << n) - 1; }

    std::uint64_t separators = 0;
    std::uint64_t punctuation = 0;
    std::uint64_t highBytes = 0;
};

}  // namespace quorvane
#endif
