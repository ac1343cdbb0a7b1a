/*
 * Implements the COM methods of the PDF export object on top of one CPrintProcessPdf. Export
 * starts the process afresh, hands it the record, the job settings and the security session in
 * that order, runs it and turns an error text into COM error information. A logo goes into the
 * same process object, so it is set before Export. Exceptions from the export and from setting the
 * registry root end here as E_FAIL, since none may cross a COM boundary.
 */
#include "export/pdf/com_export_pdf.h"

#include "platform/oleaut/bstr.h"
#include "export/pdf/reg_export_pdf.h"
#include "platform/text/code_page.h"

namespace kelo::exports::pdf {
namespace {

constexpr char16_t kErrorSource[] = u"Quorvane.Kelo.Export.Pdf";
constexpr DISPID kDispIdSetRegistry = 200;

}  // namespace

HRESULT CComExportPdf::put_Value(LONG Value) {
  value_ = Value;
  return S_OK;
}

HRESULT CComExportPdf::get_Value(LONG* Value) {
  if (Value == nullptr) return E_POINTER;
  *Value = value_;
  return S_OK;
}

// Takes UTF-8 text and sets it as the error information under E_FAIL, so callers can simply return
// the result.
HRESULT CComExportPdf::Fail(const std::string& reason) {
  return kelo::com::SetErrorText(E_FAIL, IExport::kIid, kErrorSource, kelo::text::Utf8ToUtf16(reason));
}

HRESULT CComExportPdf::Export(IDispatch* JobStorage, IDispatch* SecuritySession, IDispatch* Storage) {
  try {
    process_.Begin();
    // The record first: the layout that the settings build depends on its class.
    if (!process_.SetRecord(Storage)) return Fail("the record is not a storage");
    if (!process_.SetSettings(JobStorage)) return Fail("the job is not a storage");
    process_.SetSecuritySession(SecuritySession);
    const PdfRunResult run = process_.Run();
    if (!run.error.empty()) return Fail("PDF export failed: " + run.error);
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CComExportPdf::GetGuiClassId(BSTR* ClassId) {
  if (ClassId == nullptr) return E_INVALIDARG;
  *ClassId = SysAllocString(kGuiClassIdText);
  return *ClassId ? S_OK : E_OUTOFMEMORY;
}

HRESULT CComExportPdf::GetCapability(LONG* Capability) {
  if (Capability == nullptr) return E_INVALIDARG;
  *Capability = kCapability;
  return S_OK;
}

HRESULT CComExportPdf::SetLogo(IPictureDisp* Logo) {
  if (Logo == nullptr) return E_INVALIDARG;
  process_.SetLogo(Logo);
  return S_OK;
}

HRESULT CComExportPdf::SetRegistry(VARIANT Registry) {
  // Only a plain string is accepted; a string passed by reference has another type value and is
  // refused.
  if (Registry.vt != VT_BSTR) return E_FAIL;
  try {
    // A null BSTR counts as an empty string. The length comes from SysStringLen, so embedded null
    // characters are kept.
    const BSTR root = Registry.bstrVal;
    CRegExportPdf::SetRoot(root ? std::u16string(root, SysStringLen(root)) : std::u16string());
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

HRESULT CComExportPdf::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IExport, IExportPdf, IExportPdf2>(riid);
}

std::span<const kelo::com::DispatchMember<CComExportPdf>> CComExportPdf::DispatchMembers() {
  using kelo::com::DispatchCall;
  // Static, because the returned span only points at the table.
  static const kelo::com::DispatchMember<CComExportPdf> members[] = {
      {u"SetRegistry", kDispIdSetRegistry, DISPATCH_METHOD, {VT_VARIANT},
       [](CComExportPdf& self, DispatchCall& call) { return self.SetRegistry(call[0]); }},
  };
  return members;
}

}  // namespace kelo::exports::pdf
