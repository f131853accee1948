// Property-list text from untrusted bytes: the reader must neither crash nor
// leak, and whatever it accepts must survive a write and a second read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vx::LogCapture quiet;  // keeps the malformed-input lines off stderr
    quiet.clear();
    std::string_view text(reinterpret_cast<const char*>(data), size);

    vx::ValueMap map = vx::valueMapFromString(text);
    std::string written = vx::valueMapToString(map);
    // Compared as text: a NaN real never equals itself as a value.
    if (vx::valueMapToString(vx::valueMapFromString(written)) != written) std::abort();

    vx::ValueVector vector = vx::valueVectorFromString(text);
    std::string writtenVector = vx::valueVectorToString(vector);
    if (vx::valueVectorToString(vx::valueVectorFromString(writtenVector)) != writtenVector) std::abort();
    return 0;
}
