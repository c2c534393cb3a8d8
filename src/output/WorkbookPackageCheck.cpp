/*
 * Reads a finished .xlsx package back, one entry at a time, and checks each sheet part against the
 * number of cells the writer counted for it. PackageReader walks the ZIP local headers in file
 * order and seeks past every entry whose name lacks the sheet prefix. It inflates each sheet entry
 * through a PartScanner, which counts cell openings and remembers whether the text ended with the
 * closing worksheet tag. CheckWorkbookPackage matches each scanner to cellsPerSheet by sheet
 * number and also requires that every expected sheet was seen. Each problem becomes a Failure that
 * names the shown path.
 */
#include "WorkbookPackageCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>
#include <zlib.h>

#include "ErrorReport.h"

namespace quorvane {
namespace {

// Signature of a ZIP local file header; the scan ends at the first record that does not start with
// it.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
// Fixed part of a local header; the name and extra field follow it, with their lengths stored at
// offsets 26 and 28.
constexpr std::size_t kLocalHeaderSize = 30;
// Header ID of the ZIP64 extended-information record, consulted only when the 32-bit compressed
// size reads 0xFFFFFFFF.
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::string_view kSheetPrefix = "xl/worksheets/sheet";
// Each written cell opens with this text in the sheet XML, so counting its occurrences counts the
// cells.
constexpr std::string_view kCellStart = "<c r=";
// Its length, 12 characters, is also how much text the scanner carries from one piece to the next.
constexpr std::string_view kSheetEnd = "</worksheet>";

// Folds `bytes` little-endian bytes (at most 8) from the highest address down; for example, the
// bytes 0x50 0x4b 0x03 0x04 give 0x04034b50.
std::uint64_t Little(const unsigned char* p, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// Lets the unique_ptr close the file on every exit, including the throws from fail().
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Counts cell openings and keeps the tail of one inflated part, fed in pieces.
class PartScanner {
public:
    // The 12 kept characters are more than the 5 of a cell opening, so an opening split across two
    // inflate outputs has its start in the tail. For example, a piece ending in "<c" followed by
    // one starting with " r=" is found once, because that match ends past `kept`.
    void feed(const char* data, std::size_t size)
    {
        const std::size_t kept = tail_.size();
        tail_.append(data, size);
        // A match lying wholly in the kept tail was counted with the piece before.
        const std::string_view text(tail_);
        for (std::size_t at = text.find(kCellStart); at != std::string_view::npos; at = text.find(kCellStart, at + 1)) {
            if (at + kCellStart.size() > kept)
                ++cells_;
        }
        // Keeps at most the last 12 characters, fewer if less text has arrived; that is enough for
        // complete() and for rejoining a split cell opening.
        tail_.erase(0, tail_.size() - std::min(tail_.size(), kSheetEnd.size()));
    }
    std::size_t cells() const { return cells_; }
    // A sheet cut off anywhere before its closing tag fails here, even when its cell count happens
    // to match.
    bool complete() const { return std::string_view(tail_).ends_with(kSheetEnd); }

private:
    std::string tail_;
    std::size_t cells_ = 0;
};

class PackageReader {
public:
    PackageReader(const std::string& path, const std::string& shownPath)
        : shownPath_(shownPath), file_(std::fopen(path.c_str(), "rb"))
    {
        if (!file_)
            fail("cannot be read back");
    }

    // Every check's message shares this form, with `why` completing the sentence after "it".
    [[noreturn]] void fail(const std::string& why) const
    {
        throw Failure("Cannot write the workbook " + shownPath_ + ": it " + why +
                      " (is the disk or the temporary folder full?)");
    }

    // Calls onSheet(number, scanner) for each sheet part, in the order of the package.
    template <class OnSheet>
    void scan(OnSheet&& onSheet)
    {
        // Each pass reads one local header; a short read or a different signature ends the walk.
        unsigned char header[kLocalHeaderSize];
        while (std::fread(header, 1, sizeof header, file_.get()) == sizeof header &&
               Little(header, 4) == kLocalHeader) {
            // Fixed offsets in the local header: compression method at 8, compressed size at 18,
            // name length at 26 and extra length at 28.
            const int method = static_cast<int>(Little(header + 8, 2));
            std::uint64_t packed = Little(header + 18, 4);
            std::string name(Little(header + 26, 2), '\0');
            std::string extra(Little(header + 28, 2), '\0');
            if (std::fread(name.data(), 1, name.size(), file_.get()) != name.size() ||
                std::fread(extra.data(), 1, extra.size(), file_.get()) != extra.size())
                fail("is cut short");
            // 0xFFFFFFFF means the real compressed size is stored only in the ZIP64 extra field.
            if (packed == 0xFFFFFFFF)
                packed = Zip64PackedSize(extra);
            // Entries that are not sheets are skipped by seeking over their compressed data, which
            // leaves the file at the next header.
            if (!name.starts_with(kSheetPrefix)) {
                if (std::fseek(file_.get(), static_cast<long>(packed), SEEK_CUR) != 0)
                    fail("is cut short");
                continue;
            }
            PartScanner scanner;
            inflatePart(method, packed, scanner);
            // The number is parsed from the digits after the prefix, so "xl/worksheets/sheet3.xml"
            // gives 3 and atoi stops at ".xml". A name with no digits gives 0, which the caller
            // rejects.
            onSheet(std::atoi(name.c_str() + kSheetPrefix.size()), scanner);
        }
    }

private:
    // Walks the (id, size) records of the extra field. The ZIP64 record holds the unpacked size
    // first, at offset 4, so the packed size is read at offset 12, and a record shorter than 16
    // bytes lacks it. When no record matches, the entry counts as damaged.
    std::uint64_t Zip64PackedSize(const std::string& extra) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(extra.data());
        for (std::size_t at = 0; at + 4 <= extra.size();) {
            const std::size_t size = Little(p + at + 2, 2);
            if (Little(p + at, 2) == kZip64Extra && size >= 16)
                return Little(p + at + 12, 8);  // after the unpacked size
            at += 4 + size;
        }
        fail("has a damaged entry");
    }

    // Only deflate is accepted. Negative window bits select raw inflate, because ZIP entries carry
    // no zlib header. Input is read in pieces of at most 64 KiB and never past the entry's packed
    // size; output reaches the scanner in pieces of up to 256 KiB.
    void inflatePart(int method, std::uint64_t packed, PartScanner& scanner)
    {
        if (method != Z_DEFLATED)
            fail("has an unexpected entry");
        z_stream zs{};
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
            fail("cannot be checked");
        // inflateEnd runs on every exit, including when fail() throws partway through.
        std::unique_ptr<z_stream, int (*)(z_stream*)> guard(&zs, inflateEnd);
        std::vector<unsigned char> in(1 << 16);
        std::vector<char> out(1 << 18);
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            // New input is read only once the last piece is used up. Needing more input after the
            // packed bytes run out means the entry stopped before its stream end.
            if (zs.avail_in == 0) {
                const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(packed, in.size()));
                if (want == 0 || std::fread(in.data(), 1, want, file_.get()) != want)
                    fail("is cut short");
                packed -= want;
                zs.next_in = in.data();
                zs.avail_in = static_cast<uInt>(want);
            }
            zs.next_out = reinterpret_cast<Bytef*>(out.data());
            zs.avail_out = static_cast<uInt>(out.size());
            status = inflate(&zs, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                fail("holds damaged data");
            // The bytes produced by this call are the buffer size minus what inflate left unused.
            scanner.feed(out.data(), out.size() - zs.avail_out);
        }
        // Packed bytes left after the stream end are skipped, so the next header read starts at
        // the right place.
        if (packed > 0 && std::fseek(file_.get(), static_cast<long>(packed), SEEK_CUR) != 0)
            fail("is cut short");
    }

    std::string shownPath_;
    std::unique_ptr<std::FILE, FileCloser> file_;
};

}  // namespace

// The lambda rejects sheet numbers outside 1..size and any sheet that is incomplete or holds the
// wrong count. The final comparison catches sheets that never appeared: with cellsPerSheet {5, 3}
// and only sheet1 present, holding 5 cells, sheetsSeen is 1 and the check fails.
void CheckWorkbookPackage(const std::string& path, const std::string& shownPath,
                          const std::vector<std::size_t>& cellsPerSheet)
{
    PackageReader reader(path, shownPath);
    std::size_t sheetsSeen = 0;
    reader.scan([&](int number, const PartScanner& scanner) {
        if (number < 1 || static_cast<std::size_t>(number) > cellsPerSheet.size())
            reader.fail("holds an unexpected sheet");
        if (!scanner.complete() || scanner.cells() != cellsPerSheet[number - 1])
            reader.fail("came out incomplete");
        ++sheetsSeen;
    });
    if (sheetsSeen != cellsPerSheet.size())
        reader.fail("came out incomplete");
}

}  // namespace quorvane
