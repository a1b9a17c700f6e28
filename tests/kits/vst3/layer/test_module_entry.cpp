// The module entry points: Linux counts entries and runs the module's set-up once; Windows runs it per call.
#include <gtest/gtest.h>

#include "kits/vst3/module_entry.h"

namespace {
int gInits = 0;
int gDeinits = 0;
}  // namespace

bool Steinberg::InitModule() {
  ++gInits;
  return true;
}
bool Steinberg::DeinitModule() {
  ++gDeinits;
  return true;
}

#if defined(_WIN32)
TEST(Vst3ModuleEntry, InitAndExitCallTheModuleEachTime) {
  gInits = gDeinits = 0;
  EXPECT_TRUE(InitDll());
  EXPECT_TRUE(ExitDll());
  EXPECT_EQ(gInits, 1);
  EXPECT_EQ(gDeinits, 1);
}
#else
TEST(Vst3ModuleEntry, OnlyTheFirstEntryAndTheLastExitReachTheModule) {
  gInits = gDeinits = 0;
  int handle = 0;
  EXPECT_TRUE(ModuleExit());  // an exit without an entry changes nothing
  EXPECT_EQ(gDeinits, 0);
  EXPECT_TRUE(ModuleEntry(&handle));
  EXPECT_EQ(Steinberg::moduleHandle, &handle);
  EXPECT_TRUE(ModuleEntry(&handle));
  EXPECT_EQ(gInits, 1);
  EXPECT_TRUE(ModuleExit());
  EXPECT_EQ(gDeinits, 0);
  EXPECT_TRUE(ModuleExit());
  EXPECT_EQ(gDeinits, 1);
  EXPECT_EQ(Steinberg::moduleHandle, nullptr);
  EXPECT_TRUE(ModuleEntry(&handle));  // a host that enters again after exiting starts afresh
  EXPECT_EQ(gInits, 2);
  EXPECT_TRUE(ModuleExit());
}
#endif
