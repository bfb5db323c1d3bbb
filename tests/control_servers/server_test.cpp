// libnumfield.so and libtumbler.so as a container meets them: registered in
// a store, created by their ProgID, placed on a form and called by name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QWidget>

#include "numfield/numfield_class.h"
#include "platform/component.h"
#include "platform/control.h"
#include "platform/hosted_control.h"
#include "tumbler/tumbler_class.h"
#include "vk_test/recording_site.h"
#include "vk_test/temp_dir.h"

namespace {

// One row per control library; the suite runs every test once per row. The GUIDs are held as
// functions from the libraries' own headers, so the test compares against the identifiers the
// library was built with.
struct ServerRow {
  const char* file;
  const char* progId;
  platform::com::Guid (*clsid)();
  platform::com::Guid (*libid)();
  const char* typeLibName;
  const char* typeLibVersion;
  const char* hiddenSymbol;  // a function of the library that must not leave it
};

// Googletest calls this to name the parameter in failure messages, so a failure shows the
// library's file name instead of the raw bytes of the struct.
void PrintTo(const ServerRow& row, std::ostream* os) { *os << row.file; }

const ServerRow kServers[] = {
    {"libnumfield.so", "NUMBOX.UserControl1", &numfield::ClassId, &numfield::TypeLibId, "NUMBOX",
     "1.0", "_ZN8numfield18CreateUserControl1Ev"},
    {"libtumbler.so", "ProjetTUMBLER.TUMBLER", &tumbler::ClassId, &tumbler::TypeLibId,
     "ProjetTUMBLER", "3.0", "_ZN7tumbler13CreateTumblerEv"},
};

// Each test gets a fresh temporary folder for the registration store and its own handle on the
// library under test.
class ControlServerTest : public ::testing::TestWithParam<ServerRow> {
 protected:
  void SetUp() override {
    // The store is redirected before the library is loaded, so everything the library registers
    // lands in this test's folder and not in the shared store next to the program.
    platform::com::SetStorePath(dir.path() / "vkregistry.ini");
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here with the dlerror
    // text. RTLD_LOCAL keeps the library's symbols out of the global scope, so dlsym on this
    // handle finds only what the library exports.
    handle = ::dlopen(library().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
  }
  // An empty path undoes the redirection, so later tests in this process do not write into a
  // folder TempDir removes.
  void TearDown() override { platform::com::SetStorePath({}); }
  std::filesystem::path library() const {
    return std::filesystem::path(VK_PROGRAM_DIR) / GetParam().file;
  }
  // Looks an entry point up by name and calls it with no arguments. Only entry points of that
  // shape are called through here, and they return a status code such as kOk.
  std::int32_t Call(const char* entry) {
    return reinterpret_cast<platform::com::DllRegisterServerFn>(::dlsym(handle, entry))();
  }
  vk_test::TempDir dir;
  void* handle = nullptr;
};

TEST_P(ControlServerTest, RegisterThenUnregisterLeavesNothingBehind) {
  const ServerRow& row = GetParam();
  ASSERT_EQ(Call("DllRegisterServer"), platform::com::kOk);
  const auto entry = platform::com::FindByProgId(row.progId);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->clsid, row.clsid());
  EXPECT_EQ(entry->threadingModel, "Apartment");
  // Both sides are made canonical, so a relative or symlinked path to the same file still compares
  // equal.
  EXPECT_EQ(std::filesystem::canonical(entry->library), std::filesystem::canonical(library()));
  const auto typeLib = platform::com::FindTypeLib(row.libid());
  ASSERT_TRUE(typeLib);
  EXPECT_EQ(typeLib->name, row.typeLibName);
  EXPECT_EQ(typeLib->version, row.typeLibVersion);

  // Unregistering must remove the ProgID, the class entry and the type library alike; each is
  // looked up separately below.
  ASSERT_EQ(Call("DllUnregisterServer"), platform::com::kOk);
  EXPECT_FALSE(platform::com::FindByProgId(row.progId));
  EXPECT_FALSE(platform::com::FindByClsid(row.clsid()));
  EXPECT_FALSE(platform::com::FindTypeLib(row.libid()));
}

TEST_P(ControlServerTest, AContainerCreatesTheControlByNameAndHostsIt) {
  ASSERT_EQ(Call("DllRegisterServer"), platform::com::kOk);
  {
    QWidget form;
    vk_test::RecordingSite site;
    const platform::Object object = platform::com::CreateObject(GetParam().progId);
    platform::com::ControlObject* control = platform::com::AsControl(object);
    ASSERT_NE(control, nullptr);
    // While the created object lives, the library must refuse to be unloaded; at the end of the
    // scope, with the object gone, it must agree.
    EXPECT_EQ(Call("DllCanUnloadNow"), platform::com::kFalse);
    control->SetSite(&site);
    control->InitProperties();
    QWidget* widget = platform::WidgetOf(object);
    ASSERT_NE(widget, nullptr);
    widget->setParent(&form);
    // The settable value is named Text on the numeric field and Caption on the tumbler.
    const char* value = std::string_view(GetParam().file) == "libnumfield.so" ? "Text" : "Caption";
    platform::SetProperty(*object, value, "42");
    EXPECT_EQ(platform::GetProperty(*object, value).toString(), "42");
    // Setting the value once must have raised exactly one event through the site, a Change.
    EXPECT_EQ(site.events, std::vector<std::string>{"Change"});
    // The site is detached before the scope ends, so the control keeps no pointer to the site once
    // it is destroyed.
    control->SetSite(nullptr);
  }
  EXPECT_EQ(Call("DllCanUnloadNow"), platform::com::kOk);
}

TEST_P(ControlServerTest, TheClassFactoryServesOnlyItsClass) {
  auto getClassObject =
      reinterpret_cast<platform::com::DllGetClassObjectFn>(::dlsym(handle, "DllGetClassObject"));
  platform::com::ClassFactory* factory = nullptr;
  const platform::com::Guid other = GetParam().libid();
  // The type library's GUID is well formed but names no class this factory serves, so the call
  // must refuse it and leave the out pointer null.
  EXPECT_EQ(getClassObject(&other, &factory), platform::com::kClassNotAvailable);
  EXPECT_EQ(factory, nullptr);
  const platform::com::Guid clsid = GetParam().clsid();
  EXPECT_EQ(getClassObject(&clsid, &factory), platform::com::kOk);
  EXPECT_NE(factory, nullptr);
}

TEST_P(ControlServerTest, OnlyTheFourEntryPointsLeaveTheLibrary) {
  for (const char* name :
       {"DllRegisterServer", "DllUnregisterServer", "DllGetClassObject", "DllCanUnloadNow"}) {
    EXPECT_NE(::dlsym(handle, name), nullptr) << name;
  }
  // RTLD_LOCAL alone does not hide these names. The library's own creation function and a platform
  // function linked into it must both be absent from its exported symbols.
  EXPECT_EQ(::dlsym(handle, GetParam().hiddenSymbol), nullptr);
  EXPECT_EQ(::dlsym(handle, "_ZN8platform9MakeTimerEv"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlServerTest, ::testing::ValuesIn(kServers));

}  // namespace
