// Protects module unloading: load the toolkit, pump it from its thread, shut it down and unload it 100 times in one process, with no crash and no thread left behind.
#include <gtest/gtest.h>
#include <chrono>
#include "tests/support/thread_count.h"
#include <dlfcn.h>
#include <thread>

using orvt_test::thread_count;
using orvt_test::threads_settle_at;

TEST(ModuleCycle, LoadPumpShutdownUnload100Times)
{
    const int before = thread_count();
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        void* h = dlopen(ORVT_CYCLE_MODULE, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(h, nullptr) << dlerror();
        auto start = reinterpret_cast<int (*)()>(dlsym(h, "ulx_cycle_start"));
        auto ticks = reinterpret_cast<int (*)()>(dlsym(h, "ulx_cycle_ticks"));
        auto stop = reinterpret_cast<void (*)()>(dlsym(h, "ulx_cycle_stop"));
        ASSERT_TRUE(start && ticks && stop);
        ASSERT_EQ(start(), 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ticks() < 2 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_GE(ticks(), 2) << "the engine thread pumped";
        stop();
        EXPECT_TRUE(threads_settle_at(before)) << "engine thread left running";
        ASSERT_EQ(dlclose(h), 0);
        EXPECT_EQ(dlopen(ORVT_CYCLE_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "module still loaded";
    }
    EXPECT_TRUE(threads_settle_at(before));
}
