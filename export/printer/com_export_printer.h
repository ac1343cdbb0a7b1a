// CComExportPrinter: the printer export module's export object. Export
// binds the record and the job storage and lays the record out; it draws
// nothing. The caller's print job then has the pages drawn one by one on
// its device context (IExportPrinterPages::DrawPage) until a page answers
// E_FAIL, the last. The module never chooses a printer, shows a dialog or
// starts a job or a page: all of that is the caller's.
//
// The security session is not looked at: a printout is never signed.
// One caller at a time: the object is not guarded.
#pragma once

#include <span>

#include "export/printer/print_process_dc.h"
#include "export/printer/printer_export_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"

namespace kelo::printer {

class CComExportPrinter
    : public ComObject<kelo::com::DispatchImpl<CComExportPrinter, IExportPrinter>, IExportPrinterPages,
                       kelo::com::ConnectionPointContainerImpl, ISupportErrorInfo> {
 public:
  static std::span<const kelo::com::DispatchMember<CComExportPrinter>> DispatchMembers() { return {}; }

  CComExportPrinter() = default;
  ~CComExportPrinter() override;

  // IExport.
  HRESULT put_Value(LONG Value) override;
  HRESULT get_Value(LONG* Value) override;
  HRESULT Export(IDispatch* JobStorage, IDispatch* SecuritySession, IDispatch* Storage) override;
  HRESULT GetGuiClassId(BSTR* ClassId) override;
  HRESULT GetCapability(LONG* Capability) override;
  // The process keeps the picture; null gives E_INVALIDARG and keeps the old one.
  HRESULT SetLogo(kelo::exports::IPictureDisp* Logo) override;

  // IExportPrinterPages.
  HRESULT DrawPage(DWORD aspect, LONG index, wxDC* dc, const PrintPageBounds* bounds) override;

  // ISupportErrorInfo: S_OK for IExportPrinter only.
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  const CPrintProcessDc& GetProcess() const { return process_; }

 private:
  CPrintProcessDc process_;
  LONG value_ = kelo::exports::kDefaultExportValue;
};

}  // namespace kelo::printer
