// The module entry as a host finds it in the fixture module: VSTPluginMain and main give a
// record, a null host callback gives none, and on Windows so does a host without a version.
#include <gtest/gtest.h>

#include "kits/vst2/aeffect.h"
#include "kits/vst2/opcodes.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);

VstIntPtr gVersion = 2400;
int gVersionQueries = 0;
VstIntPtr VSTCALLBACK host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
  if (opcode == audioMasterVersion) {
    ++gVersionQueries;
    return gVersion;
  }
  return 0;
}

class Vst2Entry : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(_WIN32)
    _module = LoadLibraryA(ORVT_VST2_FIXTURE);
#else
    _module = dlopen(ORVT_VST2_FIXTURE, RTLD_NOW | RTLD_LOCAL);
#endif
    ASSERT_NE(_module, nullptr) << ORVT_VST2_FIXTURE;
  }
  void TearDown() override {
#if defined(_WIN32)
    if (_module) FreeLibrary(static_cast<HMODULE>(_module));
#else
    if (_module) dlclose(_module);
#endif
  }
  Entry entry(const char* name) {
#if defined(_WIN32)
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(_module), name)));
#else
    return reinterpret_cast<Entry>(dlsym(_module, name));
#endif
  }
  void* _module = nullptr;
};

TEST_F(Vst2Entry, BothNamesGiveARecordAndNullGivesNone) {
  for (const char* name : {"VSTPluginMain", "main"}) {
    SCOPED_TRACE(name);
    Entry f = entry(name);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f(nullptr), nullptr);
    gVersion = 2400;
    AEffect* e = f(host);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->uniqueID, vst2_fourcc('O', 'F', 'g', '2'));
    EXPECT_EQ(e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f), 1);
  }
}

TEST_F(Vst2Entry, VersionQueryAtTheEntry) {
  gVersionQueries = 0;
  gVersion = 0;
  AEffect* e = entry("VSTPluginMain")(host);
#if defined(_WIN32)
  // A host that answers no version gets no effect.
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(gVersionQueries, 1);
#else
  // The Linux entry does not ask.
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(gVersionQueries, 0);
  e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
#endif
  if (e && gVersionQueries) e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
