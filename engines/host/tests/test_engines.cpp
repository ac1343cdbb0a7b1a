// Test engines for the engine host: two that boot, one whose BootUp fails
// and one that is no engine at all.
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/com/dispatch_table.h"
#include "platform/com/module.h"
#include "platform/contracts/engine_dispatch.h"
#include "engines/host/tests/test_engines.h"
#include "platform/stg/storage.h"
#include "platform/contracts/component_categories.h"

namespace {

using kelo::engines::IEngine;

// Reads the variable on each call, so a test can set it or switch files after the plug-in is
// loaded. The file is opened to append and closed again for each line, so a reader sees the line
// as soon as the call returns. An unset variable or a file that won't open drops the line
// silently.
void Log(const std::string& line) {
  const char* path = std::getenv(kTestEngineLogVariable);
  if (!path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

// Alpha, Beta and Failing are never instantiated. Each is a bundle of constants that CTestEngine
// reads at compile time: the name that starts its log lines and the result of its BootUp.
struct Alpha {
  static constexpr const char* kName = "Alpha";
  static constexpr HRESULT kBootUp = S_OK;
};
struct Beta {
  static constexpr const char* kName = "Beta";
  static constexpr HRESULT kBootUp = S_FALSE;  // success all the same
};
struct Failing {
  static constexpr const char* kName = "Failing";
  static constexpr HRESULT kBootUp = E_FAIL;
};

// Every Kind yields a class of its own, with its own dispatch table, while the behaviour stays in
// one place. To add a test engine, write another Kind, a CLSID and an entry in kClasses.
template <class Kind>
class CTestEngine : public ComObject<kelo::com::DispatchImpl<CTestEngine<Kind>, IEngine>> {
 public:
  CTestEngine() { Log(std::string(Kind::kName) + " created"); }
  // Written when the object really goes away, so a reference that is still held shows up as a
  // missing line in the log.
  ~CTestEngine() override { Log(std::string(Kind::kName) + " destroyed"); }

  static std::span<const kelo::com::DispatchMember<CTestEngine>> DispatchMembers() {
    // Built on the first call and kept for good, because the returned span only points into it; a
    // plain local would leave the span dangling. The empty list means no members beyond those
    // WithEngineMembers supplies.
    static const auto members = kelo::engines::WithEngineMembers<CTestEngine>({});
    return members;
  }

  HRESULT put_LocaleID(ULONG LocaleID) override {
    locale_ = LocaleID;
    return S_OK;
  }
  HRESULT get_LocaleID(ULONG* LocaleID) override {
    if (!LocaleID) return E_INVALIDARG;
    *LocaleID = locale_;
    return S_OK;
  }
  // Says hello through the notice object's stream face, so the test sees
  // which object arrived.
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override {
    // Logged before the null check, so a refused call leaves a line too: "Alpha SetNoticeObject
    // null".
    Log(std::string(Kind::kName) + " SetNoticeObject " + (NoticeObject ? "object" : "null"));
    if (!NoticeObject) return E_INVALIDARG;
    CComPtr<IStream> stream;
    // An object without a stream face is still accepted with S_OK, and the result of Write is not
    // looked at. For Alpha 16 bytes go out, 11 of "hello from " and 5 of the name, with no
    // terminator. The stream is released on leaving this block's function, so the engine keeps no
    // hold on the notice object.
    if (SUCCEEDED(NoticeObject->QueryInterface(&stream)) && stream) {
      const std::string hello = std::string("hello from ") + Kind::kName;
      stream->Write(hello.data(), static_cast<ULONG>(hello.size()), nullptr);
    }
    return S_OK;
  }
  HRESULT BootUp() override {
    Log(std::string(Kind::kName) + " BootUp");
    // S_FALSE from Beta passes SUCCEEDED but not a comparison with S_OK, so the two engines that
    // boot tell these checks apart.
    return Kind::kBootUp;
  }
  HRESULT ShutDown() override {
    Log(std::string(Kind::kName) + " ShutDown");
    return E_FAIL;  // the host ignores it
  }
  HRESULT Maintenance() override { return E_NOTIMPL; }
  HRESULT CheckUp(VARIANT*) override { return E_NOTIMPL; }

 private:
  ULONG locale_ = kelo::engines::kDefaultEngineLocale;
};

// Implements IDispatch alone, so it can be created like the others but has no IEngine to hand out.
class CNoEngine : public ComObject<IDispatch> {
 public:
  CNoEngine() { Log("Broken created"); }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

// The broken class lists these categories as well, so a search by category finds it and only the
// request for its interface tells it from an engine.
constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};

// Pairs each CLSID with the function that creates its class. The version-independent name is the
// other one without its ".1"; Alpha's must stay equal to kTestEngineAlphaProgId in the header.
constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = CLSID_TestEngineAlpha,
     .prog_id = "Kelo.Test.Engine.Alpha.1",
     .version_independent_prog_id = "Kelo.Test.Engine.Alpha",
     .description = "Kelo Test Engine Alpha Class",
     .categories = kEngineCategories,
     .category_count = std::size(kEngineCategories),
     .create = kelo::com::CreateComponent<CTestEngine<Alpha>>},
    {.clsid = CLSID_TestEngineBeta,
     .prog_id = "Kelo.Test.Engine.Beta.1",
     .version_independent_prog_id = "Kelo.Test.Engine.Beta",
     .description = "Kelo Test Engine Beta Class",
     .categories = kEngineCategories,
     .category_count = std::size(kEngineCategories),
     .create = kelo::com::CreateComponent<CTestEngine<Beta>>},
    {.clsid = CLSID_TestEngineFailing,
     .prog_id = "Kelo.Test.Engine.Failing.1",
     .version_independent_prog_id = "Kelo.Test.Engine.Failing",
     .description = "Kelo Test Engine Failing Class",
     .categories = kEngineCategories,
     .category_count = std::size(kEngineCategories),
     .create = kelo::com::CreateComponent<CTestEngine<Failing>>},
    {.clsid = CLSID_TestEngineBroken,
     .prog_id = "Kelo.Test.Engine.Broken.1",
     .version_independent_prog_id = "Kelo.Test.Engine.Broken",
     .description = "Kelo Test Engine Broken Class",
     .categories = kEngineCategories,
     .category_count = std::size(kEngineCategories),
     .create = kelo::com::CreateComponent<CNoEngine>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
