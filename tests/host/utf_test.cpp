/*
 * Checks the conversion between UTF-8 and UTF-16 in both directions, with literal input and
 * expected output. Valid text must survive both ways unchanged; a malformed byte sequence or a
 * lone surrogate turns into U+FFFD, and the text around it is kept.
 */
#include "engine/platform/host/Utf.h"

#include <gtest/gtest.h>

using vx::host::utf16ToUtf8;
using vx::host::utf8ToUtf16;

TEST(Utf, ValidTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},                    // U+1F600: a surrogate pair
        {"\xF4\x8F\xBF\xBF\xEF\xBF\xBF", u"\xDBFF\xDFFF\xFFFF"},  // U+10FFFF, U+FFFF
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* what;
        std::string in;
        std::u16string out;
    };
    // The number of U+FFFD matters. A sequence that starts well and is cut short counts once, so
    // F0 9F 98 gives one; where the second byte cannot follow its lead byte, each byte counts, so
    // E0 80 AF gives three.
    const Case cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated four-byte at end", "x\xF0\x9F\x98", u"x\uFFFD"},
        {"truncated three-byte mid text",
         "a\xE2\x82"
         "b",
         u"a\uFFFDb"},
        {"invalid lead bytes", "\xFE\xFF", u"\uFFFD\uFFFD"},
        // Modified UTF-8 (what JNI's own calls produce) is not valid UTF-8.
        {"modified UTF-8 surrogate pair", "\xED\xA0\xBD\xED\xB8\x80",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.what;
}

TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(u"\xDE00"
                          "a"),
              "\xEF\xBF\xBD"
              "a");
    // The first D83D has no partner and is replaced alone; the second must still pair with DE00 to
    // give U+1F600.
    EXPECT_EQ(utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}
