// The engine host against its test engines, in a registry of the test's own
// (so the build's real engines and other tests' engines stay out of it).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/error_info.h"
#include "platform/com/connection_point.h"
#include "platform/com/guid_text.h"
#include "platform/contracts/engine_interfaces.h"
#include "engines/host/tests/test_engines.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/storage.h"
#include "platform/stg/testing/stream_stub.h"

namespace {

using kelo::engines::IEngine;
using kelo::engines::IEngines;
using kelo::engines::IID_IEngines;

namespace fs = std::filesystem;
using namespace kelo::engines;

// The modules and kelo_regsvr are looked for beside the running test binary, so the current
// directory does not matter.
fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Gives the whole test run a private registry and an engine log in a new temporary directory, and
// registers the host and its test engines there once, before the first test.
class OwnRegistry : public ::testing::Environment {
 public:
  void SetUp() override {
    // Has to be a writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/kelo_engines_host_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir = pattern;
    log = dir / "engines.log";
    // Set before the commands below run, because child processes inherit the environment and the
    // registration has to land in this directory.
    setenv("KELO_REGISTRY_DIR", (dir / "registry").c_str(), 1);
    setenv(kTestEngineLogVariable, log.c_str(), 1);
    for (const char* module : {"engines_host.so", "engines_host_test_engines.so"}) {
      std::string command = (BinDir() / "kelo_regsvr").string() + " '" + (BinDir() / module).string() + "'";
      int status = std::system(command.c_str());
      // The return value of system is a wait status, so a normal exit is checked before the exit
      // code is read from it.
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    }
  }
  void TearDown() override { fs::remove_all(dir); }
  // Static, so that TakeLog can reach the log path without an instance.
  static inline fs::path dir;
  static inline fs::path log;
};
// Registered during static initialisation, ahead of the test run; the framework takes ownership of
// the object.
const auto* const g_registry = ::testing::AddGlobalTestEnvironment(new OwnRegistry);

// The lines the test engines wrote since the last call.
std::vector<std::string> TakeLog() {
  std::vector<std::string> lines;
  std::ifstream in(OwnRegistry::log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  in.close();
  // Removing the file is what makes the next call start afresh. When no engine has written
  // anything there is no file, and the result is simply empty.
  fs::remove(OwnRegistry::log);
  return lines;
}

// A notification object with a stream face that keeps what is written.
class CNotice : public ComObject<kelo::stg::testing::CStreamStub, IDispatch> {
 public:
  std::string written;

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    written.append(static_cast<const char*>(pv), cb);
    // Marks the end of each Write, so the test can tell three calls from one long one.
    written += ';';
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// A notification object without a stream face.
class CPlainNotice : public ComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

class EngineHost : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drops lines left from the end of the previous test, whose host may have shut its engines
    // down when it was released.
    TakeLog();
    ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComEngines, host), S_OK);
  }

  // Looks an engine up by name and checks the result code on the way. The returned pointer owns
  // its reference and is null after a failed lookup.
  CComPtr<IDispatch> Get(const std::u16string& name, HRESULT expected = S_OK) {
    BSTR text = SysAllocString(name.c_str());
    CComPtr<IDispatch> engine;
    EXPECT_EQ(host->GetEngine(text, &engine), expected) << std::string(name.begin(), name.end());
    SysFreeString(text);
    return engine;
  }
  static std::u16string Key(const CLSID& clsid) { return kelo::com::GuidToString16(clsid); }

  CComPtr<IEngines> host;
};

using Log = std::vector<std::string>;

TEST_F(EngineHost, BootsEveryEngineOnceAndKeepsThoseThatBooted) {
  auto notice = MakeComObject<CNotice>();
  ASSERT_EQ(host->SetNoticeObject(notice.Get()), S_OK);
  ASSERT_EQ(host->BootUp(), S_OK);
  // In the category manager's order (ascending class id); the class that is
  // no engine is created and let go; the failing engine gets no further call.
  EXPECT_EQ(TakeLog(), (Log{"Alpha created", "Alpha SetNoticeObject object", "Alpha BootUp",
                            "Beta created", "Beta SetNoticeObject object", "Beta BootUp",
                            "Failing created", "Failing SetNoticeObject object", "Failing BootUp",
                            "Failing destroyed", "Broken created"}));
  // Failing has its greeting here too, because an engine gets the notice object before its BootUp
  // is called.
  EXPECT_EQ(notice->written, "hello from Alpha;hello from Beta;hello from Failing;");

  ASSERT_EQ(host->BootUp(), S_OK);
  // The host already holds engines, so the second BootUp returns before it creates anything.
  EXPECT_TRUE(TakeLog().empty());
  EXPECT_EQ(host->Maintenance(), E_NOTIMPL);
}

TEST_F(EngineHost, HandsOutEnginesByAnySpellingOfTheClassIdOrByProgId) {
  ASSERT_EQ(host->BootUp(), S_OK);
  CComPtr<IDispatch> alpha = Get(Key(CLSID_TestEngineAlpha));
  ASSERT_TRUE(alpha);
  std::u16string lower = Key(CLSID_TestEngineAlpha);
  // Adding 32 turns the hex letters A to F (65 to 70) into a to f (97 to 102); digits, braces and
  // hyphens stay as they are.
  for (auto& c : lower) c = (c >= u'A' && c <= u'F') ? c + 32 : c;
  for (const std::u16string& name : {lower, std::u16string(kTestEngineAlphaProgId),
                                     std::u16string(kTestEngineAlphaProgId) + u".1"}) {
    CComPtr<IDispatch> same = Get(name);
    // Compares addresses, since every spelling has to lead to the one engine held and not to a new
    // object.
    EXPECT_EQ(same.Get(), alpha.Get());
  }
  CComPtr<IEngine> engine = alpha.As<IEngine>();
  ASSERT_TRUE(engine);
  EXPECT_TRUE(Get(Key(CLSID_TestEngineBeta)));

  // The first three are registered classes that the host does not hold, so they resolve to a class
  // id and then miss in the map. The others fail as names, with the same E_FAIL.
  for (const std::u16string& name :
       {Key(CLSID_TestEngineFailing), Key(CLSID_TestEngineBroken), Key(CLSID_ComEngines),
        std::u16string(u"Kelo.Test.Engine.None"), std::u16string(u"{not a class}"), std::u16string()})
    EXPECT_FALSE(Get(name, E_FAIL));

  CComPtr<IDispatch> none;
  // A null argument is told apart from a name that is not found: E_INVALIDARG here, E_FAIL above.
  EXPECT_EQ(host->GetEngine(nullptr, &none), E_INVALIDARG);
  BSTR text = SysAllocString(kTestEngineAlphaProgId);
  EXPECT_EQ(host->GetEngine(text, nullptr), E_INVALIDARG);

  // The dispatch face hands out the same engine.
  VARIANT arg;
  // The argument only borrows the text, which is freed once at the end; clearing this VARIANT as
  // well would free it twice.
  arg.vt = VT_BSTR;
  arg.bstrVal = text;
  DISPPARAMS params{&arg, nullptr, 1, 0};
  VARIANT result;
  VariantInit(&result);
  ASSERT_EQ(host->Invoke(DISPID_ENGINES_GET_ENGINE, IID_NULL, 0x400, DISPATCH_METHOD, &params, &result,
                         nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.vt, VT_DISPATCH);
  EXPECT_EQ(result.pdispVal, alpha.Get());
  // Releases the engine reference that the call placed in the result.
  VariantClear(&result);
  SysFreeString(text);
}

TEST_F(EngineHost, ShutsDownInKeyOrderAndBootsFreshEnginesAfterwards) {
  ASSERT_EQ(host->BootUp(), S_OK);
  // Discards the boot lines, so that the next log holds the shutdown alone.
  TakeLog();
  ASSERT_EQ(host->ShutDown(), S_OK);
  Log log = TakeLog();
  // Two engines with three lines each: ShutDown, SetNoticeObject null and destroyed. Failing and
  // Broken are absent because the host did not keep them.
  ASSERT_EQ(log.size(), 6u);
  // The map is walked in ascending key order, and both calls reach Alpha before Beta gets its
  // first.
  EXPECT_EQ(Log(log.begin(), log.begin() + 4), (Log{"Alpha ShutDown", "Alpha SetNoticeObject null",
                                                    "Beta ShutDown", "Beta SetNoticeObject null"}));
  std::sort(log.begin() + 4, log.end());  // released together, in no set order
  EXPECT_EQ(Log(log.begin() + 4, log.end()), (Log{"Alpha destroyed", "Beta destroyed"}));
  EXPECT_FALSE(Get(Key(CLSID_TestEngineAlpha), E_FAIL));

  ASSERT_EQ(host->BootUp(), S_OK);
  // The engines of the first round are gone, so this boot has to create Alpha anew.
  EXPECT_EQ(TakeLog().front(), "Alpha created");
  // The reference that Get returns ends with this statement, so it cannot keep Alpha alive past
  // the host.
  EXPECT_TRUE(Get(Key(CLSID_TestEngineAlpha)));
  host = nullptr;  // the last release shuts down as well
  log = TakeLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "Alpha ShutDown"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Beta destroyed"), 1);
}

TEST_F(EngineHost, EnginesGetTheNoticeStreamOrNull) {
  struct Case {
    const char* what;
    CComPtr<IDispatch> notice;
    const char* expected;
  };
  const Case cases[] = {
      {"none", nullptr, "Alpha SetNoticeObject null"},
      {"no stream face", MakeComObject<CPlainNotice>(), "Alpha SetNoticeObject null"},
      {"a stream", MakeComObject<CNotice>(), "Alpha SetNoticeObject object"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host->SetNoticeObject(c.notice.Get()), S_OK) << c.what;
    ASSERT_EQ(host->BootUp(), S_OK);
    Log log = TakeLog();
    // Guards the index below, where entry 0 is the creation of Alpha and entry 1 its
    // SetNoticeObject call.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], c.expected) << c.what;
    // Without this the next round's BootUp would find engines held and do nothing. It also clears
    // the host's notice stream, so each case starts with none.
    host->ShutDown();
    TakeLog();
  }
}

TEST_F(EngineHost, HasNoConnectionPointAndKeepsItsLocale) {
  CComPtr<IConnectionPointContainer> container = host.As<IConnectionPointContainer>();
  ASSERT_TRUE(container);
  CComPtr<IConnectionPoint> point;
  EXPECT_EQ(container->FindConnectionPoint(DIID__IEnginesEvents, &point), CONNECT_E_NOCONNECTION);
  CComPtr<IEnumConnectionPoints> points;
  ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
  IConnectionPoint* first = nullptr;
  ULONG fetched = 0;
  // S_FALSE on the very first request means that the enumeration is empty.
  EXPECT_EQ(points->Next(1, &first, &fetched), S_FALSE);

  ULONG locale = 0;
  EXPECT_EQ(host->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, kDefaultEngineLocale);
  EXPECT_EQ(host->put_LocaleID(1031), S_OK);
  EXPECT_EQ(host->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 1031u);

  CComPtr<ISupportErrorInfo> errors = host.As<ISupportErrorInfo>();
  ASSERT_TRUE(errors);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IEngines), S_OK);
  // Error information is claimed for IEngines itself and not for its base IDispatch.
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

}  // namespace
