#pragma once
// UTF-8 <-> UTF-16 for text crossing into Java. Java's own "UTF" string calls
// use modified UTF-8, which splits characters beyond 16 bits into surrogate
// triplets, so user text always crosses as UTF-16.
#include <string>
#include <string_view>

namespace vx::host {

// Malformed input (bad or truncated sequences, overlong forms, encoded
// surrogates, values past U+10FFFF) becomes U+FFFD, one per maximal bad run.
std::u16string utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace vx::host
