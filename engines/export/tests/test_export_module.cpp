// A minimal export module for the export engine's tests: it answers the
// export contract and does nothing else.
#include <iterator>

#include "platform/com/dispatch_table.h"
#include "platform/com/module.h"
#include "engines/export/export_interfaces.h"
#include "engines/export/tests/test_export_module.h"
#include "platform/contracts/component_categories.h"

using kelo::exports::IPictureDisp;

using kelo::exports::IExport;

namespace {

// Only the null checks and the stored value do any work here; Export reports success without
// looking at its storages. That lets the engine's tests create modules with no files or sessions
// at hand.
class CTestExport : public ComObject<kelo::com::DispatchImpl<CTestExport, IExport>> {
 public:
  // The table is empty, so the class adds no late-bound members of its own.
  static std::span<const kelo::com::DispatchMember<CTestExport>> DispatchMembers() { return {}; }

  HRESULT put_Value(LONG Value) override {
    value_ = Value;
    return S_OK;
  }
  HRESULT get_Value(LONG* Value) override {
    if (!Value) return E_INVALIDARG;
    *Value = value_;
    return S_OK;
  }
  HRESULT Export(IDispatch*, IDispatch*, IDispatch*) override { return S_OK; }
  // A null pointer gives E_INVALIDARG, a usable one E_NOTIMPL with the caller's BSTR left as it
  // was.
  HRESULT GetGuiClassId(BSTR* ClassId) override { return ClassId ? E_NOTIMPL : E_INVALIDARG; }
  HRESULT GetCapability(LONG* Capability) override {
    if (!Capability) return E_INVALIDARG;
    *Capability = 0;
    return S_OK;
  }
  // The logo is checked for null and not kept.
  HRESULT SetLogo(IPictureDisp* Logo) override { return Logo ? S_OK : E_INVALIDARG; }

 private:
  LONG value_ = kelo::exports::kDefaultExportValue;
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, kelo::exports::CATID_KeloExportModule};

// The class id and both ProgIDs have to match the constants in test_export_module.h, since the
// tests look the class up by them.
constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_TestExportModule,
    .prog_id = "Kelo.Test.Export.Module.1",
    .version_independent_prog_id = "Kelo.Test.Export.Module",
    .description = "Kelo Test Export Module Class",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .create = kelo::com::CreateComponent<CTestExport>,
}};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
