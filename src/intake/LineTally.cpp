#include "LineTally.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quorvane {
namespace {

// LFs, plus CRs that no LF follows within the text (a CR at its very end included).
std::uint64_t CountLineEnds(const unsigned char* p, std::size_t size)
{
    std::uint64_t ends = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time, each compared with the byte after it; byte counters
    // are summed before any of them can pass 255.
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (size - i > 16) {
        const std::size_t blocks = std::min<std::size_t>((size - i - 1) / 16, 255);
        __m128i counters = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b, i += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
            const __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr));
            counters = _mm_sub_epi8(counters, _mm_or_si128(_mm_cmpeq_epi8(here, lf), loneCr));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        ends += static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums))
                + static_cast<std::uint64_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < size; ++i)
        ends += p[i] == '\n' || (p[i] == '\r' && (i + 1 == size || p[i + 1] != '\n'));
    return ends;
}

}  // namespace

// A CR that ended the text so far and an LF that starts what follows are one line end.
void LineTally::joinAt(char first)
{
    if (empty_) {
        startsWithLf_ = first == '\n';
        empty_ = false;
    } else if (endsWithCr_ && first == '\n') {
        --ends_;
    }
}

void LineTally::feed(std::string_view text)
{
    if (text.empty())
        return;
    joinAt(text.front());
    ends_ += CountLineEnds(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    endsWithCr_ = text.back() == '\r';
    openLine_ = text.back() != '\r' && text.back() != '\n';
}

void LineTally::append(const LineTally& next)
{
    if (next.empty_)
        return;
    if (empty_) {
        *this = next;
        return;
    }
    joinAt(next.startsWithLf_ ? '\n' : '\0');
    ends_ += next.ends_;
    endsWithCr_ = next.endsWithCr_;
    openLine_ = next.openLine_;
}

}  // namespace quorvane
