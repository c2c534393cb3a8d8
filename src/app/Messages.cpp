/*
 * Builds the message-box texts that need a value spliced in or that run over several lines. The
 * lone CR and CR LF line ends are left as they are, for BoxText to turn into breaks when shown.
 */
#include "Messages.h"

#include "ProductConfig.h"

namespace quorvane::messages {

std::string ExplainMethods()
{
    return "MS Access method is faster but requires MS Access to be installed.\r\r\n"
           "Regular Text Method is slower but does not require MS Access to be installed.\r\n\r\n"
           "Both methods produce good results.";
}

std::string ExplainPlacement()
{
    return "This feature will allow you to show results as this or that:\r\r"
           "4   treble\r80  unlocker\r101 total\r\r"
           "treble        4\runlocker   80\rtotal         101";
}

std::string OverwriteQuestion(const std::string& shownPath)
{
    return "Are you sure you wish to overwrite " + shownPath + " ?";
}

std::string WordDocumentsNote(const std::string& address)
{
    return "This software counts words in text, HTML and other text-based files. It does not count "
           "words in MS Word files.\r\n\r"
           "If you want to do analysis on doc and docx files, please go to: \r\r" +
           address + "\r\n\r\nWould you like me to open this website for you now?";
}

std::string ShownRows(std::size_t shown, std::size_t all)
{
    // Both counts are written as plain numbers: ShownRows(12, 40) gives "12 of 40 rows".
    return std::to_string(shown) + " of " + std::to_string(all) + " rows";
}

std::string TitleWithStopWords(const std::string& title, const std::string& listName)
{
    return title + " - stop words: " + listName;
}

std::string StopWordsUnreadable(const std::string& reason)
{
    // The reason follows "The ", so it should read as the rest of a sentence that starts that way.
    return "The " + reason + "\r\rNothing was counted. Choose another list in the Count menu, or turn "
           "\"Use Stop Words\" off.";
}

std::string ExportFailed(const std::string& reason)
{
    return "The results could not be exported: " + reason;
}

std::string AboutTitle()
{
    // The literal is wrapped in std::string so that + appends text instead of adding two pointers.
    return std::string("About ") + config::kProductName;
}

std::string AboutText(const std::string& qtVersion)
{
    const std::string product = config::kProductName;
    // As packaging/copyright has it.
    return "<h3>" + product + " " QUORVANE_VERSION "</h3>"
           "<p>Counts how often each word occurs in text files.</p>"
           "<p>Copyright 2026 " + std::string(config::kMakerName) + ".<br>"
           "The makers have not yet chosen a licence for " + product + ". Until they do, all rights are reserved.</p>"
           "<p>" + product + " uses these libraries, each under its own licence:</p>"
           "<ul>"
           "<li>Qt " + qtVersion + ": GNU Lesser General Public License version 3 (LGPL-3.0)</li>"
           "<li>SQLite: public domain</li>"
           "<li>ICU: Unicode licence</li>"
           "<li>libxlsxwriter: BSD 2-Clause licence</li>"
           "<li>zlib: zlib licence</li>"
           "<li>minizip, through libxlsxwriter: zlib licence</li>"
           "</ul>";
}

}  // namespace quorvane::messages
