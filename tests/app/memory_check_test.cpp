/*
 * Tests memory_check at the edges of its three verdicts: 299 is too little, 300 and 399 warn, 400
 * passes in silence. One helper captures the output and counts the key waits of a call, so
 * wording, verdict and pauses are checked together.
 */
#include "app/memory_check.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string run_check(int kb, MemoryVerdict& verdict, int& keys_waited)
{
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    keys_waited = 0;
    verdict = memory_check(kb, out, [&] { ++keys_waited; });
    // Closing the stream flushes it and settles buf and len, so both are read only after this; the
    // buffer then has to be freed here.
    std::fclose(out);
    std::string s(buf, len);
    std::free(buf);
    return s;
}

TEST(MemoryCheck, TooLittleEndsWithTheMessage)
{
    MemoryVerdict v;
    int keys;
    EXPECT_EQ(run_check(299, v, keys),
              "\nThis machine has 299k of memory, 400k is required to run the programmer Chanwise.exe\n.");
    EXPECT_EQ(v, MemoryVerdict::too_little);
    EXPECT_EQ(keys, 0);
}

TEST(MemoryCheck, WarningWaitsForAKey)
{
    MemoryVerdict v;
    int keys;
    EXPECT_EQ(run_check(399, v, keys),
              "\nWarning--This machine has 399k of memory. 400k is required to run\n"
              "the programmer Chanwise.exe. The system will lock when the program runs out of memory.\n"
              "Press any key!");
    EXPECT_EQ(v, MemoryVerdict::warned);
    EXPECT_EQ(keys, 1);
    run_check(300, v, keys);
    EXPECT_EQ(v, MemoryVerdict::warned);
}

TEST(MemoryCheck, EnoughIsSilent)
{
    MemoryVerdict v;
    int keys;
    EXPECT_EQ(run_check(400, v, keys), "");
    EXPECT_EQ(v, MemoryVerdict::enough);
    EXPECT_EQ(keys, 0);
}

TEST(MemoryCheck, ThisMachinePasses)
{
    EXPECT_GE(available_memory_kb(), 400);
}

}  // namespace
