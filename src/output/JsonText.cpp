/*
 * Writes the checked rows as a JSON array through TextPieces, one object per row keyed by column
 * key. JsonString copies unchanged bytes as whole slices between escapes; JsonValue passes numeric
 * cells through or writes null when empty.
 */
#include "JsonText.h"

#include <array>

#include "CheckedRows.h"
#include "ColumnKeys.h"
#include "Utf8.h"

namespace quorvane {
namespace {

void JsonString(std::string_view text, TextPieces& out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    out.append('"');
    std::size_t plain = 0;  // start of the bytes that go out as they are
    // Copies the pending plain run up to `at`, emits `with`, then restarts the run after the
    // replaced bytes; a complete multibyte sequence is never replaced, so it stays in the run.
    auto replace = [&](std::size_t at, std::size_t length, std::string_view with) {
        out.append(text.substr(plain, at - plain));
        out.append(with);
        plain = at + length;
    };
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char b = bytes[i];
        // Bytes from 0x80 are judged as a whole UTF-8 sequence; an incomplete one is swapped for
        // U+FFFD covering all of its s.length bytes.
        if (b >= 0x80) {
            const utf8::Sequence s = utf8::Inspect(bytes + i, text.size() - i);
            if (!s.complete)
                replace(i, s.length, "\xEF\xBF\xBD");
            i += s.length;
            continue;
        }
        if (b == '"')
            replace(i, 1, "\\\"");
        else if (b == '\\')
            replace(i, 1, "\\\\");
        else if (b == '\n')
            replace(i, 1, "\\n");
        else if (b == '\r')
            replace(i, 1, "\\r");
        else if (b == '\t')
            replace(i, 1, "\\t");
        else if (b < 0x20) {
            const char escape[] = {'\\', 'u', '0', '0', kHex[b >> 4], kHex[b & 0xF]};
            replace(i, 1, {escape, sizeof escape});
        }
        ++i;
    }
    out.append(text.substr(plain));
    out.append('"');
}

void JsonValue(ColumnKind kind, std::string_view cell, TextPieces& out)
{
    switch (kind) {
    case ColumnKind::Label:
    case ColumnKind::Word: JsonString(cell, out); return;
    case ColumnKind::Count:
    case ColumnKind::Range:
    case ColumnKind::Percent:
    case ColumnKind::PerMillion: out.append(cell.empty() ? std::string_view("null") : cell); return;
    }
}

}  // namespace

void WriteJson(const ResultsTable& table, const TextWrite& write, const RowProgress& progress)
{
    TextPieces out(write);
    const auto& columns = table.columns();
    std::array<char, 24> digits;
    out.append('[');
    bool first = true;
    ForEachCheckedRow(table, progress, [&](std::size_t r) {
        // The first object follows "[" on a new line, later ones a comma, so no trailing comma
        // appears.
        out.append(first ? "\n{" : ",\n{");
        first = false;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (c > 0)
                out.append(',');
            out.append('"');
            out.append(ColumnKey(columns[c].kind));
            out.append("\":");
            JsonValue(columns[c].kind, table.cellView(r, c, digits), out);
        }
        out.append('}');
    });
    out.append("\n]\n");
    out.finish();
}

}  // namespace quorvane
