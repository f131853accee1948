/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, through a char32_t. Each
 * decoder validates its input and puts U+FFFD in place of what it cannot decode, so the append
 * helpers receive only valid code points and do no checks of their own.
 */
#include "engine/platform/host/Utf.h"

#include <cstdint>

namespace vx::host {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Above 0xFFFF the value is split into two surrogates of ten bits each. U+1F600 leaves 0xF600
// after the subtraction, giving 0xD83D and 0xDE00.
void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
    } else {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    }
}

// The lead byte holds the top bits and each following byte six more: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}
}  // namespace

std::u16string utf8ToUtf16(std::string_view in) {
    std::u16string out;
    // Enough for any input, since a sequence never yields more units than it has bytes; four bytes
    // give at most two.
    out.reserve(in.size());
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        const auto b0 = static_cast<uint8_t>(in[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // Sequence length and the allowed range of the second byte, which is
        // where overlong forms, surrogates and values past U+10FFFF are excluded.
        size_t len = 0;
        uint8_t lo = 0x80, hi = 0xBF;
        char32_t c = 0;
        // C0 and C1 could only start overlong forms, so they fall to the last branch along with
        // stray continuation bytes and F5 to FF.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2;
            c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3;
            c = b0 & 0x0F;
            // The limits cut at exact code points: E0 A0 80 is U+0800, and ED 9F BF is U+D7FF,
            // just below the surrogates.
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4;
            c = b0 & 0x07;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            appendUtf16(out, kReplacement);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j < len && i + j < n; ++j) {
            const auto b = static_cast<uint8_t>(in[i + j]);
            const uint8_t min = j == 1 ? lo : 0x80;
            const uint8_t max = j == 1 ? hi : 0xBF;
            // The offending byte is not consumed, so it is read again as a possible lead: E2 82 41
            // gives U+FFFD and then "A".
            if (b < min || b > max) break;
            c = (c << 6) | (b & 0x3F);
        }
        appendUtf16(out, j == len ? c : kReplacement);
        i += j;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        appendUtf8(out, c);
    }
    return out;
}

}  // namespace vx::host
