// The heap's freed pages handed back to the system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/base/Memory.h"

namespace {

[[maybe_unused]] double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

TEST(ReturnFreedMemory, GivesBackWhatTheHeapHoldsFreeBelowItsTop) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    // 32 MB in blocks small enough to come from the heap, then all freed but
    // one made after them: the heap cannot shrink from its top, so the free
    // pages stay resident until they are handed back.
    std::vector<char*> blocks;
    blocks.reserve(32 * 1024);
    for (int i = 0; i < 32 * 1024; ++i) {
        char* block = static_cast<char*>(std::malloc(1024));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, 1024);
        blocks.push_back(block);
    }
    char* top = static_cast<char*>(std::malloc(1024));
    ASSERT_NE(top, nullptr);
    std::memset(top, 1, 1024);
    for (char* block : blocks) std::free(block);
    const double before = residentMB();
    vx::returnFreedMemory();
    const double after = residentMB();
    EXPECT_LT(after, before - 16) << before << " MB before, " << after << " MB after";
    std::free(top);
#endif
}

}  // namespace
