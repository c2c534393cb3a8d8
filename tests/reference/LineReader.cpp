/*
 * Reads a file whole and splits it into lines, as a plain reference for checking the streaming
 * reader. SplitLines walks the text once, cutting at each line end and turning tabs into spaces;
 * ReadFileLines decodes the file through TextFile and then calls SplitLines with the file's
 * encoding.
 */
#include "LineReader.h"

#include "ProcedureTrap.h"
#include "TextFile.h"

namespace quorvane {

std::vector<std::string> SplitLines(std::string_view text, TextEncoding encoding)
{
    std::vector<std::string> lines;
    std::string line;
    bool endedWithBreak = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        endedWithBreak = false;
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(std::move(line));
            line.clear();
            endedWithBreak = true;
        } else {
            line.push_back(c == '\t' ? ' ' : c);
        }
    }
    // Examples: "a\n" gives {"a"} unmarked but {"a", ""} when marked UTF-8, and "" gives {""}.
    if (!endedWithBreak || encoding == TextEncoding::Utf8Mark || lines.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> ReadFileLines(const std::string& path, ErrorReporter& reporter)
{
    ProcedureTrap trap(reporter, Procedure::ReadFile);
    std::vector<std::string> lines;
    // lines is assigned only as the step's last act, so a failure earlier in it leaves the result
    // empty.
    trap.step(100, [&] {
        TextFile file(path);
        ReadBuffers buffers;
        std::string text;
        file.streamText(file.wholeText(), buffers, [&](std::string_view chunk) { text.append(chunk); });
        lines = SplitLines(text, file.encoding());
    });
    return lines;
}

}  // namespace quorvane
