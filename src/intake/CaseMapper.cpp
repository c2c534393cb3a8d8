/*
 * Wraps one ICU case map for the root locale and runs its UTF-8 lower-casing or default case
 * folding into a caller's string. Both methods go through one helper: it sizes the output, retries
 * once with the length ICU reports when the first buffer is too small, and turns ICU errors into
 * exceptions.
 */
#include "CaseMapper.h"

#include <climits>
#include <stdexcept>
#include <unicode/ucasemap.h>

namespace quorvane {
namespace {

using MapFunction = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

void Map(MapFunction function, const UCaseMap* map, std::string_view text, std::string& out)
{
    // Bounds the length so that it and the grown output buffer fit the int32_t lengths ICU takes.
    if (text.size() > INT32_MAX / 4)
        throw std::length_error("word too long for case mapping");
    const auto length = static_cast<int32_t>(text.size());
    // A first guess of 16 bytes more than the input; when the mapped text needs more, ICU reports
    // its full length in `needed`.
    out.resize(text.size() + 16);
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = function(map, out.data(), static_cast<int32_t>(out.size()), text.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<std::size_t>(needed));
        status = U_ZERO_ERROR;
        needed = function(map, out.data(), needed, text.data(), length, &status);
    }
    // On the retry the buffer holds the output exactly, with no room for a terminating NUL, and
    // ICU only warns about that, so the warning is let through.
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        throw std::runtime_error(u_errorName(status));
    // Trims the buffer to the bytes actually written.
    out.resize(static_cast<std::size_t>(needed));
}

int32_t FoldDefault(const UCaseMap* map, char* dest, int32_t capacity, const char* src, int32_t length,
                    UErrorCode* status)
{
    return ucasemap_utf8FoldCase(map, dest, capacity, src, length, status);
}

}  // namespace

CaseMapper::CaseMapper()
{
    UErrorCode status = U_ZERO_ERROR;
    map_ = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("case mapping unavailable: ") + u_errorName(status));
}

// Copying is deleted, so each map is closed by exactly one object.
CaseMapper::~CaseMapper()
{
    ucasemap_close(map_);
}

void CaseMapper::lower(std::string_view text, std::string& out) const
{
    Map(ucasemap_utf8ToLower, map_, text, out);
}

void CaseMapper::fold(std::string_view text, std::string& out) const
{
    Map(FoldDefault, map_, text, out);
}

}  // namespace quorvane
