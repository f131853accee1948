#pragma once
// Text that an XML 1.0 file can hold: well-formed UTF-8 of characters XML
// allows.
#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// Replaces each ill-formed UTF-8 sequence (a stray or truncated byte run, an
// overlong form, an encoded surrogate, a value past U+10FFFF: one U+FFFD per
// maximal bad run, as Unicode recommends) and each character XML cannot hold
// (controls other than tab, line feed and carriage return; U+FFFE, U+FFFF)
// with U+FFFD. Returns how many were replaced; text is untouched when none.
std::size_t makeXmlText(std::string& text);

}  // namespace vx
