// The export engine against the tests' export module in the build registry.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "engines/export/engine_export_interfaces.h"
#include "engines/export/export_interfaces.h"
#include "engines/export/tests/test_export_module.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

using kelo::exports::IExport;

namespace {

using namespace kelo::engines;
using kelo::engines::IEngine;

// Owns a BSTR until the end of the full expression, so a temporary can be passed straight to
// GetModule. A null text stays a null BSTR, which the failure test uses as one of its inputs.
class Bstr {
 public:
  explicit Bstr(const char16_t* text) : value_(text ? SysAllocString(text) : nullptr) {}
  ~Bstr() { SysFreeString(value_); }
  operator BSTR() const { return value_; }

 private:
  BSTR value_;
};

// Reads the count without changing it, because Release returns what is left after the extra AddRef
// is undone. With one owner the count goes 1, 2, 1 and the answer is 1.
ULONG CountOf(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// A notice object whose only face besides IUnknown is IDispatch, so the engine's query for a
// stream finds nothing.
class CPlainObject : public ComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

class EngineExport : public ::testing::Test {
 protected:
  void SetUp() override {
    CLSID clsid = GUID_NULL;
    // The class is found by ProgID and created as a client would do it. A missing or wrong
    // registration therefore fails here, and the test body is not run.
    ASSERT_EQ(CLSIDFromProgID(kProgIdEngineExport, &clsid), S_OK);
    ASSERT_EQ(clsid, CLSID_ComEngineExport);
    ASSERT_EQ(kelo::com::CreateInstance(clsid, engine), S_OK);
  }
  CComPtr<IEngineExport> engine;
};

TEST_F(EngineExport, AnswersTheEngineContract) {
  CComPtr<IEngine> base;
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(engine->QueryInterface(&base), S_OK);
  ASSERT_EQ(engine->QueryInterface(&dispatch), S_OK);
  EXPECT_EQ(static_cast<IDispatch*>(base.Get()), dispatch.Get());  // one face

  ULONG locale = 0;
  EXPECT_EQ(engine->get_LocaleID(&locale), S_OK);
  // The locale of a new engine, read before any put.
  EXPECT_EQ(locale, 0x0400u);
  EXPECT_EQ(engine->put_LocaleID(1031), S_OK);
  EXPECT_EQ(engine->get_LocaleID(&locale), S_OK);
  EXPECT_EQ(locale, 1031u);

  EXPECT_EQ(engine->SetNoticeObject(nullptr), E_INVALIDARG);
  auto plain = MakeComObject<CPlainObject>();
  EXPECT_EQ(engine->SetNoticeObject(plain.Get()), S_OK);  // no stream face: kept empty
  EXPECT_EQ(engine->BootUp(), S_OK);
  EXPECT_EQ(engine->ShutDown(), S_OK);
  EXPECT_EQ(engine->Maintenance(), E_NOTIMPL);
  // CheckUp has to leave its argument alone, so a type and a value are set here and compared after
  // the call.
  VARIANT result;
  result.vt = VT_I4;
  result.lVal = 7;
  EXPECT_EQ(engine->CheckUp(&result), E_NOTIMPL);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(result.lVal, 7);

  CComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(engine->QueryInterface(&container), S_OK);
  CComPtr<IConnectionPoint> point;
  // The container interface is answered, yet it has no connection point to offer for the engine
  // events.
  EXPECT_EQ(container->FindConnectionPoint(DIID__IEngineEvents, &point), CONNECT_E_NOCONNECTION);
}

TEST_F(EngineExport, EveryCallCreatesANewModuleByEitherProgId) {
  // The version-independent and the versioned ProgID name the same class, so both rounds must give
  // the same results.
  for (const char16_t* prog_id : {kTestExportModuleProgId, kTestExportModuleVersionedProgId}) {
    IDispatch* first = nullptr;
    IDispatch* second = nullptr;
    ASSERT_EQ(engine->GetModule(Bstr(prog_id), &first), S_OK);
    ASSERT_EQ(engine->GetModule(Bstr(prog_id), &second), S_OK);
    ASSERT_TRUE(first && second);
    // Both modules are alive at this point, so different addresses prove two objects and not one
    // reused allocation.
    EXPECT_NE(first, second);
    // The caller owns the only reference; the engine keeps none.
    EXPECT_EQ(CountOf(first), 1u);
    CComPtr<IExport> module;
    EXPECT_EQ(first->QueryInterface(&module), S_OK);
    // Gives back only the queried reference; the two raw pointers still own one each and are
    // released by hand.
    module = nullptr;
    first->Release();
    second->Release();
  }
}

TEST_F(EngineExport, AFailedCallLeavesTheCallersVariableAlone) {
  IDispatch* held = nullptr;
  ASSERT_EQ(engine->GetModule(Bstr(kTestExportModuleProgId), &held), S_OK);
  for (const char16_t* prog_id : {u"Kelo.Test.Export.Nothing", u"", static_cast<const char16_t*>(nullptr)}) {
    // A copy of the pointer without a reference of its own. If the failed call overwrote it or
    // released its target, the pointer comparison or the count of 1 below would show it.
    IDispatch* variable = held;
    EXPECT_EQ(engine->GetModule(Bstr(prog_id), &variable), E_FAIL);
    EXPECT_EQ(variable, held);
    EXPECT_EQ(CountOf(held), 1u);
  }
  EXPECT_EQ(engine->GetModule(Bstr(kTestExportModuleProgId), nullptr), E_INVALIDARG);
  held->Release();
}

TEST_F(EngineExport, TheModuleTheCallerHeldIsReleasedNotLeaked) {
  IDispatch* variable = nullptr;
  ASSERT_EQ(engine->GetModule(Bstr(kTestExportModuleProgId), &variable), S_OK);
  CComPtr<IDispatch> watch(variable);  // a second reference, to see the count
  ASSERT_EQ(CountOf(watch.Get()), 2u);
  // Replaces the pointer in the variable and releases the reference that it held, so the first
  // module's count falls from 2 to 1. The watch pointer keeps that module alive, which also keeps
  // its address from being used again for the new one.
  ASSERT_EQ(engine->GetModule(Bstr(kTestExportModuleProgId), &variable), S_OK);
  EXPECT_NE(variable, watch.Get());
  EXPECT_EQ(CountOf(watch.Get()), 1u);
  variable->Release();
}

TEST_F(EngineExport, GetModuleIsReachedLateBound) {
  CComPtr<IDispatch> dispatch;
  ASSERT_EQ(engine->QueryInterface(&dispatch), S_OK);
  OLECHAR name[] = u"GetModule";
  LPOLESTR names[] = {name};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0x0400, &id), S_OK);
  EXPECT_EQ(id, DISPID_ENGINE_EXPORT_GET_MODULE);

  // Has to start as null, because a successful GetModule releases whatever the variable held
  // before.
  IDispatch* module = nullptr;
  VARIANT args[2];
  // Invoke takes its arguments in reverse order: ProgId, the first parameter, goes into args[1]
  // and the out pointer into args[0].
  args[1].vt = VT_BSTR;
  args[1].bstrVal = SysAllocString(kTestExportModuleProgId);
  args[0].vt = VT_BYREF | VT_DISPATCH;
  args[0].ppdispVal = &module;
  DISPPARAMS params{args, nullptr, 2, 0};
  // The module comes back through the by-reference argument, so no result VARIANT is passed.
  EXPECT_EQ(dispatch->Invoke(id, IID_NULL, 0x0400, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr), S_OK);
  VariantClear(&args[1]);
  ASSERT_NE(module, nullptr);
  CComPtr<IExport> face;
  EXPECT_EQ(module->QueryInterface(&face), S_OK);
  module->Release();
}

}  // namespace
