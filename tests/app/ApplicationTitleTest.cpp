/*
 * Checks ApplicationTitle, which drops a name's last word and then shortens it to forty
 * characters; a one-word name stays as it is. Also checks BoxText, which turns each carriage
 * return into one line break.
 */
#include <gtest/gtest.h>

#include "ApplicationTitle.h"
#include "PromptReporter.h"

namespace quorvane {
namespace {

TEST(ApplicationTitle, DropsTheLastWordThenShortensToForty)
{
    struct Case {
        std::string name;
        std::string title;
    };
    const Case cases[] = {
        {"Quorvane", "Quorvane"},
        {"Word Frequency Counter", "Word Frequency"},
        {"Two Words", "Two"},
        // 59 characters in ten words: three words go, leaving 39 characters.
        {"Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Jul",
         "Alpha Bravo Charlie Delta Echo Foxtrot"},
        {"Averyveryveryveryveryveryveryverylongword plus", "Averyveryveryveryveryveryveryverylongword"},
    };
    for (const Case& c : cases) {
        const std::string title = ApplicationTitle(c.name);
        EXPECT_EQ(title, c.title) << c.name;
    }
}

TEST(BoxText, EveryCarriageReturnBreaksTheLineOnce)
{
    // Here "\r\n" and a lone "\r" each become one "\n", "\r\r\n" becomes two, and a plain "\n"
    // stays as it is.
    EXPECT_EQ(BoxText("a\r\nb\r\rc\r\r\nd\ne"), QStringLiteral("a\nb\n\nc\n\nd\ne"));
}

}  // namespace
}  // namespace quorvane
