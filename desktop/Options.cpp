/*
 * Reads the command line strictly from left to right into an Options. One pass walks the
 * arguments, with a small helper moving the index past each option's operands, and the first
 * problem ends the pass with a message in error. A repeated option replaces the earlier value,
 * except for screenshots, which accumulate. Asking for help does not stop the pass, so a later
 * mistake is still reported.
 */
#include "desktop/Options.h"

#include <charconv>
#include <cmath>

namespace desktop {

namespace {
constexpr int kMaxSide = 16384;

bool parseUnsigned(std::string_view text, uint32_t& out) {
    if (text.empty() || text.front() == '-' || text.front() == '+') return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing text, but by then out may be written: "12x" returns false and
    // leaves 12 there. Callers therefore parse into a local and copy it only on success.
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool parseNumber(std::string_view text, double& out) {
    if (text.empty() || text.front() == '+') return false;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", so finiteness needs its own test; "1.5s" fails because
    // parsing stops at the s. out is untouched on failure.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    uint32_t w = 0, h = 0;
    // Splitting at the first x is enough: "1x2x3" leaves "2x3" as the height, which is refused.
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h)) return false;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

OptionsResult parseOptions(const std::vector<std::string>& args) {
    OptionsResult r;
    Options& o = r.options;
    auto fail = [&](std::string message) {
        // The result returned with an error still holds the options read so far, so callers must
        // look at error first.
        r.error = std::move(message);
        return r;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value after an option, if there is one.
        auto value = [&](int n = 1) -> const std::string* {
            // With four arguments and --screenshot-at at index 1, value(2) moves i to 3 and
            // returns the address of args[2], so v[0] is the time and v[1] the file. When too few
            // remain, i stays put and the result is null.
            if (i + n >= args.size()) return nullptr;
            i += n;
            return &args[i - n + 1];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--open-urls") {
            o.openURLs = true;
        } else if (a == "--size") {
            const std::string* v = value();
            if (!v) return fail("--size needs WIDTHxHEIGHT");
            if (!parseSize(*v, o.width, o.height))
                return fail("--size: '" + *v + "' is not WIDTHxHEIGHT with sides from 1 to 16384");
        } else if (a == "--seconds") {
            const std::string* v = value();
            double t = 0;
            if (!v) return fail("--seconds needs a number of seconds");
            // parseNumber accepts negative numbers, so the sign is checked here.
            if (!parseNumber(*v, t) || t < 0) return fail("--seconds: '" + *v + "' is not a time in seconds");
            o.seconds = t;
        } else if (a == "--script") {
            const std::string* v = value();
            // An empty scriptPath means no script to fixedStep, so an empty operand is refused.
            if (!v || v->empty()) return fail("--script needs a file");
            o.scriptPath = *v;
        } else if (a == "--screenshot-at") {
            const std::string* v = value(2);
            if (!v) return fail("--screenshot-at needs a time and a file");
            double t = 0;
            if (!parseNumber(v[0], t) || t < 0)
                return fail("--screenshot-at: '" + v[0] + "' is not a time in seconds");
            if (v[1].empty()) return fail("--screenshot-at needs a file");
            o.screenshots.push_back({t, v[1]});
        } else if (a == "--seed") {
            const std::string* v = value();
            uint32_t seed = 0;
            if (!v) return fail("--seed needs a number");
            if (!parseUnsigned(*v, seed))
                return fail("--seed: '" + *v + "' is not a number from 0 to 4294967295");
            o.seed = seed;
        } else if (a == "--writable") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--writable needs a folder");
            o.writablePath = *v;
        } else {
            return fail("unknown option '" + a + "' (try --help)");
        }
    }
    return r;
}

std::string usageText() {
    // The defaults shown are typed by hand; the size must be kept equal to the initial width and
    // height in Options.
    return "usage: velmora [options]\n"
           "  --headless              no window: an offscreen surface, fixed 1/60 s steps\n"
           "  --size WxH              pixel size of the view (default 768x1024)\n"
           "  --seconds T             run T seconds of game time, then exit 0\n"
           "  --script FILE           play an input script (see docs/desktop.md)\n"
           "  --screenshot-at T FILE  save the frame shown at time T as a PNG (repeatable)\n"
           "  --open-urls             let the game open web addresses (default: only logged)\n"
           "  --seed N                seed of the random source\n"
           "  --writable DIR          folder for saved data (default ~/.local/share/velmora)\n"
           "  --help                  this text\n";
}

}  // namespace desktop
