/*
 * Binds a record and its job storage to a print process, then draws the pages one at a time on a
 * device context the caller supplies. Export fills the process, which builds its stages from the
 * settings; DrawPage then converts the caller's bounds to device units, draws under a one-to-one
 * mapping and turns the process's last-page flag into the HRESULT that ends the caller's loop.
 */
#include "export/printer/com_export_printer.h"

#include <wx/dc.h>

#include "platform/contracts/class_identity.h"
#include "export/layout/print_result.h"
#include "export/printer/printer_export_ids.h"
#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"

namespace kelo::printer {

using kelo::exports::IPictureDisp;
namespace {

// One layout unit is one device unit and the layout's origin the device's
// (for a printer the top left corner of the printable area) while a page
// is drawn; the caller's mapping comes back afterwards.
class DeviceMapping {
 public:
  // The old mapping is read before the first setter runs, since the setters overwrite it; the
  // destructor puts it back however the drawing block is left.
  explicit DeviceMapping(wxDC& dc) : dc_(dc), mode_(dc.GetMapMode()), logical_(dc.GetLogicalOrigin()),
                                     device_(dc.GetDeviceOrigin()) {
    dc.GetUserScale(&scale_x_, &scale_y_);
    dc_.SetMapMode(wxMM_TEXT);
    dc_.SetUserScale(1.0, 1.0);
    dc_.SetLogicalOrigin(0, 0);
    dc_.SetDeviceOrigin(0, 0);
  }
  ~DeviceMapping() {
    dc_.SetMapMode(mode_);
    dc_.SetUserScale(scale_x_, scale_y_);
    dc_.SetLogicalOrigin(logical_.x, logical_.y);
    dc_.SetDeviceOrigin(device_.x, device_.y);
  }

 private:
  wxDC& dc_;
  wxMappingMode mode_;
  wxPoint logical_;
  wxPoint device_;
  double scale_x_ = 1.0;
  double scale_y_ = 1.0;
};

}  // namespace

// Drops the stages while the process is still whole, before the members are destroyed.
CComExportPrinter::~CComExportPrinter() { process_.ClearStages(); }

HRESULT CComExportPrinter::put_Value(LONG Value) {
  value_ = Value;
  return S_OK;
}

HRESULT CComExportPrinter::get_Value(LONG* Value) {
  if (Value == nullptr) return E_POINTER;
  *Value = value_;
  return S_OK;
}

HRESULT CComExportPrinter::Export(IDispatch* JobStorage, IDispatch*, IDispatch* Storage) {
  return kelo::com::Guard([&]() -> HRESULT {
    process_.Begin();
    // SetSettings also builds the stages, so the record is already in place by then; if the record
    // is refused, the settings are not touched.
    if (!process_.SetRecord(Storage) || !process_.SetSettings(JobStorage)) return E_FAIL;
    return S_OK;
  });
}

HRESULT CComExportPrinter::GetGuiClassId(BSTR* ClassId) {
  if (ClassId == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    *ClassId = SysAllocString(kGuidText<CLSID_ComGuiExportPrinter, char16_t>.text);
    return *ClassId != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT CComExportPrinter::GetCapability(LONG* Capability) {
  if (Capability == nullptr) return E_INVALIDARG;
  *Capability = 0;
  return S_OK;
}

HRESULT CComExportPrinter::SetLogo(IPictureDisp* Logo) {
  if (Logo == nullptr) return E_INVALIDARG;
  return kelo::com::Guard([&] { process_.SetLogo(Logo); });
}

HRESULT CComExportPrinter::DrawPage(DWORD aspect, LONG index, wxDC* dc, const PrintPageBounds* bounds) {
  if (bounds == nullptr || dc == nullptr) return E_INVALIDARG;
  if (aspect != kAspectDocPrint) return DV_E_DVASPECT;
  if (index < 0) return E_INVALIDARG;
  return kelo::com::Guard([&]() -> HRESULT {
    // The bounds are in the caller's logical units.
    const kelo::layout::CRenderRectangle page(dc->LogicalToDeviceX(bounds->left), dc->LogicalToDeviceY(bounds->top),
                                              dc->LogicalToDeviceX(bounds->right),
                                              dc->LogicalToDeviceY(bounds->bottom));
    // Must come after the bounds are converted, because the conversion uses the caller's mapping.
    // In text mode with a user scale of 2 and zero origins, a left edge of 100 becomes 200, which
    // the new mapping leaves at 200.
    DeviceMapping mapping(*dc);
    const LONG result = process_.DrawPage(static_cast<ULONG>(index), dc, page);
    // The last page has been through the process like the others before E_FAIL is answered; other
    // bits of the result do not change the answer.
    return (result & kelo::layout::kPrintLastPage) != 0 ? E_FAIL : S_OK;
  });
}

HRESULT CComExportPrinter::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IID_IExportPrinter ? S_OK : S_FALSE;
}

}  // namespace kelo::printer
