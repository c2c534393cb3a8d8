/*
 * Drops the product name's last word, then further words while over 40 characters, stopping once
 * no space remains.
 */
#include "ApplicationTitle.h"

namespace quorvane {

std::string ApplicationTitle(const std::string& productName)
{
    constexpr std::size_t kLongest = 40;
    std::string title = productName;
    bool first = true;
    while (first || title.size() > kLongest) {
        const std::size_t blank = title.rfind(' ');
        if (blank == std::string::npos)
            break;
        title.erase(blank);
        first = false;
    }
    return title;
}

}  // namespace quorvane
