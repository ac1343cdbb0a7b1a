// Registration by kelo_regsvr and loading failures, against a registry of
// the test's own (a temporary folder set before the first registry use).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/com/class_factory.h"
#include "platform/com/class_store.h"
#include "platform/com/guid_text.h"
#include "platform/com/tests/plugin/test_widget.h"

namespace {

namespace fs = std::filesystem;
using kelo::com::GuidToString16;
using kelo::com::detail::ClassStore;

// The test framework runs SetUp before the first test, so the variable is in place before a test
// touches the registry. Programs started by RegSvr inherit it and work on the same folder.
class OwnRegistry : public ::testing::Environment {
 public:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kelo_com_registry_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir = pattern;
    setenv("KELO_REGISTRY_DIR", dir.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir); }
  static inline fs::path dir;
};
// The variable exists to make the call run before main. The framework owns the environment and
// deletes it, so nothing here may.
const auto* const g_registry = ::testing::AddGlobalTestEnvironment(new OwnRegistry);

// Every binary of the build lands in one folder, this program's own.
fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Runs kelo_regsvr with the test's registry; answers its exit code.
int RegSvr(const std::vector<std::string>& args) {
  // The command goes through the shell. Single quotes keep spaces in a path together, so an
  // argument must not contain a single quote itself.
  std::string command = (BinDir() / "kelo_regsvr").string();
  for (const auto& a : args) command += " '" + a + "' ";
  command += " 2>/dev/null";
  int status = std::system(command.c_str());
  // A run that did not end by a normal exit gives -1, which cannot be mistaken for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::u16string ClassKey(const CLSID& clsid) { return u"CLSID\\" + GuidToString16(clsid); }

TEST(Registration, RegSvrWritesAndRemovesTheClassKeys) {
  ASSERT_FALSE(BinDir().empty());
  // The path is resolved first because the stored InprocServer32 text is compared with it
  // character by character below.
  const fs::path plugin = fs::canonical(BinDir() / "com_test_plugin.so");
  ASSERT_EQ(RegSvr({plugin.string()}), 0);

  const std::u16string key = ClassKey(CLSID_TestWidget);
  EXPECT_EQ(ClassStore::ReadText(key), u"Kelo Test Widget Class");
  EXPECT_EQ(ClassStore::ReadText(key + u"\\InprocServer32"), std::u16string(plugin.u16string()));
  EXPECT_EQ(ClassStore::ReadText(key + u"\\InprocServer32", u"ThreadingModel"), u"Both");
  EXPECT_EQ(ClassStore::ReadText(key + u"\\ProgID"), u"Kelo.Test.Widget.1");
  EXPECT_EQ(ClassStore::ReadText(key + u"\\VersionIndependentProgID"), u"Kelo.Test.Widget");
  EXPECT_EQ(ClassStore::ReadText(key + u"\\TypeLib"), GuidToString16(LIBID_TestPlugin));
  EXPECT_TRUE(ClassStore::KeyExists(key + u"\\Programmable"));
  // The gadget's class entry switches programmable off, so registration must leave this key out
  // for it.
  EXPECT_FALSE(ClassStore::KeyExists(ClassKey(CLSID_TestGadget) + u"\\Programmable"));
  EXPECT_TRUE(ClassStore::KeyExists(key + u"\\Implemented Categories\\" + GuidToString16(CATID_TestWidgets)));
  EXPECT_EQ(ClassStore::ReadText(u"Kelo.Test.Widget.1\\CLSID"), GuidToString16(CLSID_TestWidget));
  EXPECT_EQ(ClassStore::ReadText(u"Kelo.Test.Widget\\CurVer"), u"Kelo.Test.Widget.1");
  const std::u16string category = u"Component Categories\\" + GuidToString16(CATID_TestWidgets);
  // The value name is the language id in hexadecimal without prefix or leading zeros: 0x409
  // becomes 409.
  EXPECT_EQ(ClassStore::ReadText(category, u"409"), u"Kelo Test Widgets");

  ASSERT_EQ(RegSvr({"/u", plugin.string()}), 0);
  EXPECT_FALSE(ClassStore::KeyExists(key));
  EXPECT_FALSE(ClassStore::KeyExists(u"Kelo.Test.Widget.1"));
  EXPECT_FALSE(ClassStore::KeyExists(u"Kelo.Test.Widget"));
  EXPECT_TRUE(ClassStore::KeyExists(category));  // categories stay registered
}

TEST(Registration, RegSvrFailsClearlyOnModulesItCannotUse) {
  const fs::path text = OwnRegistry::dir / "not_a_library.so";
  // The temporary stream closes at the end of the statement, so the file is complete before
  // kelo_regsvr opens it.
  std::ofstream(text) << "not a shared library\n";
  EXPECT_NE(RegSvr({(OwnRegistry::dir / "missing.so").string()}), 0);
  EXPECT_NE(RegSvr({text.string()}), 0);
  EXPECT_NE(RegSvr({(BinDir() / "libkelo_com.so").string()}), 0);  // loads, but has no entry
  EXPECT_NE(RegSvr({}), 0);
}

TEST(Registration, ModulesThatCannotBeLoadedGiveFailureCodes) {
  const fs::path text = OwnRegistry::dir / "garbage.so";
  // The literal is split because E is a hexadecimal digit: joined together, the escape would read
  // on into the letters and no longer mean the single byte 0x7F.
  std::ofstream(text) << "\x7f" "ELF but nothing more";
  struct Case {
    CLSID clsid;
    std::string path;
    HRESULT expected;
  };
  // A file that does not exist gives CO_E_DLLNOTFOUND. One that exists but is no loadable library,
  // or loads without the needed entry, gives CO_E_ERRORINDLL. Every case has its own class id, so
  // none reads a path written for another.
  const Case cases[] = {
      {{0xA0000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}}, (OwnRegistry::dir / "missing.so").string(), CO_E_DLLNOTFOUND},
      {{0xA0000002, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}}, text.string(), CO_E_ERRORINDLL},
      {{0xA0000003, 0, 0, {0, 0, 0, 0, 0, 0, 0, 3}}, (BinDir() / "libkelo_com.so").string(), CO_E_ERRORINDLL},
      {{0xA0000004, 0, 0, {0, 0, 0, 0, 0, 0, 0, 4}}, "", CO_E_DLLNOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Widening byte by byte is right only for ASCII paths, which these cases are expected to have.
    std::u16string path(c.path.begin(), c.path.end());
    ASSERT_EQ(ClassStore::WriteText(ClassKey(c.clsid) + u"\\InprocServer32", u"", path), 0);
    // As the pointer starts non-null, the null check after the call proves that each failure
    // clears it.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_ALL, IID_IUnknown, &p), c.expected);
    EXPECT_EQ(p, nullptr);
  }
}

}  // namespace
