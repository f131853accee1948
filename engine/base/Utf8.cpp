/*
 * Rewrites a string so that XML can hold it, building a second string only once something has to
 * be replaced. makeXmlText walks the text one sequence at a time: sequenceAt decodes it or
 * measures the bad run, and xmlAllows judges the decoded character. Good stretches are copied in
 * bulk just before each replacement.
 */
#include "engine/base/Utf8.h"

namespace vx {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool continuation(unsigned char c, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return c >= lo && c <= hi;
}

// Length of the well-formed sequence at text[i], or 0 with `bad` set to the
// length of the maximal ill-formed run to replace.
std::size_t sequenceAt(std::string_view text, std::size_t i, std::size_t& bad, char32_t& code) {
    const auto c = static_cast<unsigned char>(text[i]);
    bad = 1;
    if (c < 0x80) {
        code = c;
        return 1;
    }
    std::size_t length;
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        code = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        code = c & 0x0F;
        if (c == 0xE0) lo = 0xA0;  // overlong
        if (c == 0xED) hi = 0x9F;  // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        code = c & 0x07;
        if (c == 0xF0) lo = 0x90;  // overlong
        if (c == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        // Continuation bytes cannot lead, C0 and C1 could only begin overlong forms, and F5
        // upwards would pass U+10FFFF.
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            bad = k;
            return 0;
        }
        const auto n = static_cast<unsigned char>(text[i + k]);
        if (k == 1 ? !continuation(n, lo, hi) : !continuation(n)) {
            // The failing byte stays out of the run, as it may start a sequence itself: E2 82 41
            // gives bad = 2, one replacement, then a plain A.
            bad = k;
            return 0;
        }
        code = (code << 6) | (n & 0x3F);
    }
    return length;
}

bool xmlAllows(char32_t code) {
    if (code < 0x20) return code == 0x09 || code == 0x0A || code == 0x0D;
    return code != 0xFFFE && code != 0xFFFF;
}

}  // namespace

std::size_t makeXmlText(std::string& text) {
    std::size_t replaced = 0;
    std::string out;
    std::size_t copied = 0;  // text before this is already in out (once anything is replaced)
    for (std::size_t i = 0; i < text.size();) {
        std::size_t bad = 0;
        char32_t code = 0;
        std::size_t length = sequenceAt(text, i, bad, code);
        if (length && xmlAllows(code)) {
            i += length;
            continue;
        }
        // A well-formed character that XML forbids is replaced whole, however many bytes it takes.
        if (length) bad = length;
        if (replaced == 0) out.reserve(text.size() + 8);
        out.append(text, copied, i - copied);
        out += kReplacement;
        ++replaced;
        i += bad;
        copied = i;
    }
    if (replaced) {
        out.append(text, copied, std::string::npos);
        text.swap(out);
    }
    return replaced;
}

}  // namespace vx
