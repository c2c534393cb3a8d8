#include "Messages.h"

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

}  // namespace quorvane::messages
