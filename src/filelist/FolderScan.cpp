/*
 * Walks folder trees one level at a time and lists a folder's matching files. AppendSubfolders
 * hands each level of folders to ScanLevel, which lists every entry's subfolders through
 * ListSubfolders, drops entries that cannot be listed, and gathers the next level. The surviving
 * entries of each level are appended to the scan list before the next level is scanned. Folder
 * links, and subfolders with control characters or over-long paths, are not taken.
 * ListFilesInFolder then lists one folder's files against a pattern.
 */
#include "FolderScan.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "DisplayText.h"
#include "FileNamePattern.h"
#include "PathSlashes.h"
#include "ProcedureTrap.h"
#include "StopFlag.h"

namespace fs = std::filesystem;

namespace quorvane {
namespace {

[[noreturn]] void ThrowListingFailure(const std::error_code& ec, const std::string& folder)
{
    throw Failure(ec.message() + ": " + DisplayText(folder));
}

// Permission denied or not there: the folder is left out of the scan.
bool IsUnlistable(const std::error_code& ec)
{
    return ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted
        || ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
}

bool IsFolderLink(const fs::directory_entry& entry)
{
    std::error_code ec;
    const bool link = entry.is_symlink(ec);
    if (ec)
        throw Failure(ec.message() + ": " + DisplayText(entry.path().string()));
    return link;
}

struct SubfolderListing {
    std::vector<fs::directory_entry> folders;
    bool unlistable = false;
};

// Subfolders of one folder, in name order; a failure part way keeps those found so far.
SubfolderListing ListSubfolders(const std::string& folder)
{
    SubfolderListing listing;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        // Any other opening error keeps the folder in the scan with no subfolders.
        listing.unlistable = IsUnlistable(ec);
        return listing;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as no folder, since is_directory returns false
        // when it sets typeError.
        if (it->is_directory(typeError))
            listing.folders.push_back(*it);
    }
    // The order compares filename bytes, so "B" sorts before "a".
    std::sort(listing.folders.begin(), listing.folders.end(), [](const auto& a, const auto& b) {
        return a.path().filename().native() < b.path().filename().native();
    });
    return listing;
}

// Appends the subfolders of the level's entries to `found` and removes the entries
// that cannot be listed. Returns false when stopped part way.
bool ScanLevel(ScanList& level, ScanList& found, ProcedureTrap& trap, const std::atomic<bool>* stop)
{
    for (std::size_t i = 0; i < level.size();) {
        if (StopRequested(stop))
            return false;
        const std::string entry = level[i];
        // An over-long entry stays in the list but is not listed, so it contributes no subfolders.
        if (entry.size() >= kPathLimit) {
            ++i;
            continue;
        }
        const SubfolderListing listing = ListSubfolders(entry);
        if (listing.unlistable) {
            // Erasing shifts the next entry into position i, so i is not advanced.
            level.erase(level.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        for (const fs::directory_entry& folder : listing.folders) {
            const std::string name = folder.path().filename().string();
            const std::string path = entry + name + kPathSeparator;
            // A subfolder that is skipped here is never listed, so nothing below it is scanned
            // either.
            if (path.size() >= kPathLimit || HasUnsupportedCharacters(name))
                continue;
            // A link that cannot be examined is taken, so one odd entry does not hide a folder.
            bool link = false;
            trap.step(104, [&] { link = IsFolderLink(folder); });
            if (!link)
                found.push_back(path);
        }
        ++i;
    }
    return true;
}

}  // namespace

// One level at a time rather than one call per level, so the depth of a tree never
// reaches the stack.
void AppendSubfolders(ScanList& scanList, bool recurse, ErrorReporter& reporter, const std::atomic<bool>* stop)
{
    ProcedureTrap trap(reporter, Procedure::FolderScan);
    // The moved-from list is cleared so that it starts empty and is refilled level by level in
    // order.
    ScanList level = std::move(scanList);
    scanList.clear();
    for (;;) {
        ScanList found;
        const bool complete = ScanLevel(level, found, trap, stop);
        // The level is appended even when the scan was stopped, so the folders gathered so far are
        // kept.
        scanList.insert(scanList.end(), std::make_move_iterator(level.begin()), std::make_move_iterator(level.end()));
        if (!complete || found.empty())
            return;
        // Without recursion, only the first level's subfolders are added, and they are not scanned
        // themselves.
        if (!recurse) {
            scanList.insert(scanList.end(), std::make_move_iterator(found.begin()),
                            std::make_move_iterator(found.end()));
            return;
        }
        level = std::move(found);
    }
}

std::vector<std::string> ListFilesInFolder(const std::string& folder, const std::string& pattern)
{
    std::string prefix = folder;
    // Example: "/a" becomes "/a/", and an empty folder becomes "/", the root.
    if (prefix.empty() || prefix.back() != kPathSeparator)
        prefix += kPathSeparator;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(prefix, ec);
    if (ec == std::errc::no_such_file_or_directory)
        return names;
    if (ec)
        ThrowListingFailure(ec, prefix);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Folders that match the pattern are left out because they are not regular files; links to
        // files pass the check.
        if (MatchesFilePattern(pattern, name) && IsExistingFile(prefix + name))
            names.push_back(std::move(name));
    }
    if (ec)
        ThrowListingFailure(ec, prefix);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsExistingFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool HasUnsupportedCharacters(std::string_view name)
{
    // U8_NEXT reads one code point and advances i; a malformed sequence gives a negative c, which
    // c < 32 catches.
    const auto* s = reinterpret_cast<const uint8_t*>(name.data());
    const auto length = static_cast<int32_t>(name.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // Example: a tab (9) or U+0085 (133) returns true, while "é" (233) passes.
        if (c < 32 || (c >= 127 && c <= 159))
            return true;
    }
    return false;
}

bool IsHiddenFileName(std::string_view name) { return name.starts_with('.'); }

}  // namespace quorvane
