// Protects the Windows modules as a host in one process meets them: the version block, the controller state's Windows tag (a Linux state refused, settings kept), and each product's own window classes, registered by its editor and gone after its exit.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kits/vst3/ieditcontroller.h"
#include "kits/vst3/iplugview.h"
#include "orvt_products.h"
#include "tools/hosts/vst3host/host_objects.h"
#include "tools/hosts/vst3host/module_loader.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Checks the built bundles from outside, through files, factories and window handles. The version
// test reads each binary's resource without loading it; the others load modules into the test
// process, take a controller from the factory and work on its state or its editor. Products come
// from ORVT_WIN_MODULES, and each code there needs an entry in kProducts, because the tests read
// the record straight away. In an orderly shutdown the view is removed and released, then the
// controller is dropped, then the module is unloaded, since their code lives in the module.
const orvt::ProductRecord* record(const std::string& code) {
  for (const auto& p : orvt::kProducts)
    if (code == p.code) return &p;
  return nullptr;
}

// Splits the build's list at white space, so "A B" gives two codes. An empty list gives none, and
// the tests that loop over it then have nothing to check.
std::vector<std::string> built_products() {
  std::istringstream in(ORVT_WIN_MODULES);
  std::vector<std::string> out;
  for (std::string c; in >> c;) out.push_back(c);
  return out;
}

std::string bundle(const std::string& code) { return std::string(ORVT_DIST) + "/" + code + ".vst3"; }

// The controller of a module's second class, initialised.
IEditController* make_controller(IPluginFactory* f) {
  PClassInfo info{};
  f->getClassInfo(1, &info);
  IEditController* c = nullptr;
  f->createInstance(info.cid, IEditController::iid, reinterpret_cast<void**>(&c));
  // A null context is passed, so the controller has to initialise without a host application. If
  // no controller was created, c is still null and the caller gets that.
  if (c) c->initialize(nullptr);
  return c;
}
// Undoes make_controller(): terminate() comes first because release() may free the object.
void drop(IEditController* c) {
  c->terminate();
  c->release();
}

std::vector<char> controller_state(IEditController* c) {
  auto* s = new vst3host::MemoryStream;
  c->getState(s);
  // The bytes are copied before release(), which may free the stream that holds them.
  std::vector<char> bytes = s->bytes;
  s->release();
  return bytes;
}

tresult set_controller_state(IEditController* c, std::vector<char> bytes) {
  auto* s = new vst3host::MemoryStream;
  s->bytes = std::move(bytes);
  const tresult r = c->setState(s);
  s->release();
  return r;
}

std::string version_string(const std::vector<char>& block, const char* name) {
  char* value = nullptr;
  UINT len = 0;
  // The key names the string table for US English (0409) in Unicode (04B0, code page 1200).
  // Strings filed under another language or code page are not found and come back as "", just like
  // a missing name.
  const std::string key = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueA(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &len) || !value) return "";
  // VerQueryValueA() points value into the block; returning a std::string copies the text, so the
  // result may outlive the block.
  return value;
}

// Looks the class up by name and needs no window, so it can still answer once the editor windows
// are gone.
bool class_exists(const std::string& name) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  return GetClassInfoExA(nullptr, name.c_str(), &wc) != FALSE;
}

}  // namespace

TEST(WindowsModules, VersionBlockNamesTheProduct) {
  for (const std::string& code : built_products()) {
    SCOPED_TRACE(code);
    const std::string dll = vst3host::bundle_binary(bundle(code));
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(dll.c_str(), &ignored);
    // A size of 0 means that no version resource could be read from the file.
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoA(dll.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00030001u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00040000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00030001u);
    const std::string desc = "ORVT " + code + " " + record(code)->kind;
    EXPECT_EQ(version_string(block, "FileDescription"), desc);
    EXPECT_EQ(version_string(block, "InternalName"), desc);
    EXPECT_EQ(version_string(block, "ProductName"), desc);
    EXPECT_EQ(version_string(block, "OriginalFilename"), code + ".vst3");
    EXPECT_EQ(version_string(block, "CompanyName"), "Orvanta Ltd");
    EXPECT_EQ(version_string(block, "FileVersion"), "3.1.4.0");
    EXPECT_FALSE(version_string(block, "LegalTrademarks").empty());
  }
}

TEST(WindowsModules, ControllerStateCarriesTheWindowsTag) {
  for (const std::string& code : built_products()) {
    SCOPED_TRACE(code);
    vst3host::Module m;
    ASSERT_TRUE(m.load(bundle(code))) << m.error();
    IEditController* c = make_controller(m.factory());
    ASSERT_NE(c, nullptr);
    const std::vector<char> mine = controller_state(c);
    // The layout is a 4-byte tag followed by two 4-byte floats, width at offset 4 and height at
    // offset 8.
    ASSERT_EQ(mine.size(), 12u);
    uint32_t tag = 0;
    std::memcpy(&tag, mine.data(), 4);
    EXPECT_EQ(tag, 0x8CAC4436u);

    // A state written by the Linux build: same layout, the Linux tag, another size.
    std::vector<char> linux_state = mine;
    const uint32_t linux_tag = 0x8CAC4434u;
    const float w = 321.0f, h = 123.0f;
    std::memcpy(linux_state.data(), &linux_tag, 4);
    std::memcpy(linux_state.data() + 4, &w, 4);
    std::memcpy(linux_state.data() + 8, &h, 4);
    EXPECT_EQ(set_controller_state(c, linux_state), kResultFalse);
    // A controller that took over the size before it looked at the tag would answer 321 by 123
    // here and fail the comparison.
    EXPECT_EQ(controller_state(c), mine); // settings kept
    // The same layout with its own tag is accepted, so the refusal above came from the changed
    // contents and did not leave the controller refusing everything.
    EXPECT_EQ(set_controller_state(c, mine), kResultOk);
    drop(c);
  }
}

TEST(WindowsModules, TwoProductsInOneProcessUseTheirOwnWindowClasses) {
  const std::vector<std::string> codes = built_products();
  ASSERT_GE(codes.size(), 2u);
  HWND host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(host, nullptr);
  // Held by pointer so that each module keeps its address while the vector grows.
  std::vector<std::unique_ptr<vst3host::Module>> modules;
  std::vector<IEditController*> controllers;
  std::vector<IPlugView*> views;
  // Every editor is opened in the same host window before anything is checked, so the modules'
  // window classes have to exist side by side.
  for (const std::string& code : codes) {
    modules.push_back(std::make_unique<vst3host::Module>());
    ASSERT_TRUE(modules.back()->load(bundle(code))) << modules.back()->error();
    controllers.push_back(make_controller(modules.back()->factory()));
    IPlugView* v = controllers.back()->createView("editor");
    ASSERT_NE(v, nullptr) << code;
    EXPECT_EQ(v->attached(host, "HWND"), kResultOk);
    views.push_back(v);
  }
  // Keyed by class name: two products with the same prefix would share one entry, leaving a size
  // of 1 for 2 codes.
  std::map<std::string, std::string> class_of;
  for (const std::string& code : codes) {
    const std::string name = std::string(record(code)->window_class_prefix) + "-UI";
    EXPECT_NE(FindWindowExA(host, nullptr, name.c_str(), nullptr), nullptr) << code << " has no window of " << name;
    EXPECT_TRUE(class_exists(name));
    class_of[name] = code;
  }
  EXPECT_EQ(class_of.size(), codes.size()); // no two products share a class name
  // Products leave one at a time while the later ones still have their editors open.
  for (size_t i = 0; i < codes.size(); ++i) {
    views[i]->removed();
    views[i]->release();
    drop(controllers[i]);
    modules[i]->unload();
    // The exit destroyed the module's windows and unregistered its classes.
    EXPECT_FALSE(class_exists(std::string(record(codes[i])->window_class_prefix) + "-UI")) << codes[i];
  }
  DestroyWindow(host);
}

TEST(WindowsModules, ExitDestroysEditorWindowsTheHostLeftOpen) {
  const std::string code = built_products().front();
  HWND host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  vst3host::Module m;
  ASSERT_TRUE(m.load(bundle(code))) << m.error();
  IEditController* c = make_controller(m.factory());
  IPlugView* v = c->createView("editor");
  ASSERT_NE(v, nullptr);
  v->attached(host, "HWND");
  const std::string name = std::string(record(code)->window_class_prefix) + "-UI";
  // The handle is kept so that IsWindow() can be asked about this very window after the unload.
  HWND editor = FindWindowExA(host, nullptr, name.c_str(), nullptr);
  ASSERT_NE(editor, nullptr);
  m.unload(); // a careless host: view and controller still alive
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_FALSE(class_exists(name));
  // Comes after the checks, because destroying the host window would destroy a leftover editor too
  // and hide the result.
  DestroyWindow(host);
}
