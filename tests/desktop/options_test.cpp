/*
 * Pins down how a command line turns into desktop options. Each test hands an argument list to
 * parseOptions, then either reads the options, once the error text is known to be empty, or checks
 * only that some error was given.
 */
#include <gtest/gtest.h>

#include "desktop/Options.h"

namespace desktop {
namespace {

TEST(DesktopOptions, ReadsEveryOption) {
    OptionsResult r = parseOptions({"--headless", "--size", "1080x1920", "--seconds", "2.5", "--script",
                                    "s.txt", "--screenshot-at", "1", "a.png", "--screenshot-at", "0", "b.png",
                                    "--open-urls", "--seed", "4294967295", "--writable", "/tmp/w"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.scriptPath, "s.txt");
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].time, 1);
    EXPECT_EQ(o.screenshots[0].file, "a.png");
    // Screenshots keep command-line order, not time order: the one at 1 s stays ahead of the one
    // at 0 s.
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_TRUE(o.openURLs);
    // The largest unsigned 32-bit seed is accepted; one more, 4294967296, is among the rejected
    // cases below.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.writablePath, "/tmp/w");
    EXPECT_FALSE(o.help);
}

TEST(DesktopOptions, DefaultsPlayInAWindowOnTheRealClock) {
    OptionsResult r = parseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.width, 768);
    EXPECT_EQ(r.options.height, 1024);
    EXPECT_FALSE(r.options.openURLs);
    EXPECT_FALSE(r.options.seed);
    EXPECT_FALSE(r.options.fixedStep());
    // A time limit is enough to switch to the fixed step, even without --headless.
    EXPECT_TRUE(parseOptions({"--seconds", "1"}).options.fixedStep());
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
}

TEST(DesktopOptions, RejectsBadCommandLines) {
    // The rows cover an unknown option, missing or empty values, sizes that are zero, negative,
    // too large or followed by extra text, and times and seeds that are malformed or out of range.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--size"},
        {"--size", "768"},
        {"--size", "0x10"},
        {"--size", "10x-1"},
        {"--size", "20000x10"},
        {"--size", "10x10x"},
        {"--seconds"},
        {"--seconds", "-1"},
        {"--seconds", "soon"},
        {"--script"},
        {"--screenshot-at", "1"},
        {"--screenshot-at", "x", "a.png"},
        {"--seed", "-3"},
        {"--seed", "4294967296"},
        {"--writable", ""},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_NE(parseOptions(args).error, "");
    }
}

}  // namespace
}  // namespace desktop
