/*
 * Reads a stop-word file chunk by chunk, cuts out "#" comments, and feeds the rest through the
 * count's own word scanner, so list entries obey the same word and case rules as the texts. The
 * words go into a set. leavesOut then checks each space-separated word of a result row against
 * that set.
 */
#include "StopWords.h"

#include "ScannerFor.h"
#include "TextFile.h"

namespace quorvane {

StopWords StopWords::ForOptions(const CountOptions& options, const std::atomic<bool>* stop)
{
    StopWords list;
    if (options.stopWordsFile.empty())
        return list;
    WordScanner scanner = ScannerFor(options);
    const auto add = [&](std::string_view word) { list.words_.emplace(word); };
    // A comment split across two chunks is still skipped up to its line break in the next chunk.
    bool inComment = false;  // carried from chunk to chunk
    const auto feed = [&](std::string_view text) {
        while (!text.empty()) {
            if (inComment) {
                const std::size_t lineEnd = text.find_first_of("\r\n");
                if (lineEnd == std::string_view::npos)
                    return;
                text.remove_prefix(lineEnd);
                inComment = false;
            }
            const std::size_t hash = text.find('#');
            scanner.feed(text.substr(0, hash), add);
            if (hash == std::string_view::npos)
                return;
            // For "the#note" this feeds "the" and then a line break. The break ends the word "the"
            // at the "#", so text after the comment's line cannot join it.
            scanner.feed("\n", add);  // the word before a comment ends there
            text.remove_prefix(hash + 1);
            inComment = true;
        }
    };
    const std::string& path = options.stopWordsFile;
    try {
        TextFile file(path, stop);
        ReadBuffers buffers;
        file.streamText(file.wholeText(), buffers, feed);
        // Flushes a last word that has no line break after it.
        scanner.finish(add);
    } catch (const std::exception& e) {
        // Any read or scan error is reported under the list's path.
        throw StopWordsUnreadable("stop-word list " + FileFailureText(path, e));
    }
    return list;
}

bool StopWords::leavesOut(std::string_view row) const
{
    if (words_.empty())
        return false;
    for (;;) {
        // For "new york city" this checks "new", then "york", and then the whole remainder "city"
        // once no space is left.
        const std::size_t space = row.find(' ');
        if (words_.contains(row.substr(0, space)))
            return true;
        if (space == std::string_view::npos)
            return false;
        row.remove_prefix(space + 1);
    }
}

}  // namespace quorvane
