// CComExportPdf: the PDF export object. The caller creates it by ProgID,
// hands it the registry root, a logo and its value, then calls Export once:
// the record is laid out and written as a PDF document to the path of the
// job storage, and signed when a security session is given.
//
// Export answers E_FAIL, with error information, when a storage cannot be
// bound or when a path was given and no complete document reached it (no
// page, a file that cannot be written, a signature that cannot be made);
// without a path nothing is written and the answer is S_OK.
//
// An export runs on the calling thread; the object is not to be called from
// two threads at once.
#pragma once

#include <span>

#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/print_process_pdf.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"

namespace kelo::exports::pdf {

class CComExportPdf : public ComObject<kelo::com::DispatchImpl<CComExportPdf, IExportPdf2>, ISupportErrorInfo,
                                       kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComExportPdf>> DispatchMembers();

  CComExportPdf() { AddConnectionPoint(&events_); }

  HRESULT put_Value(LONG Value) override;
  // E_POINTER for a null pointer.
  HRESULT get_Value(LONG* Value) override;
  HRESULT Export(IDispatch* JobStorage, IDispatch* SecuritySession, IDispatch* Storage) override;
  HRESULT GetGuiClassId(BSTR* ClassId) override;
  HRESULT GetCapability(LONG* Capability) override;
  HRESULT SetLogo(IPictureDisp* Logo) override;
  HRESULT SetRegistry(VARIANT Registry) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  HRESULT Fail(const std::string& reason);

  kelo::com::ConnectionPoint events_{this, kelo::exports::DIID__IExportEvents};
  LONG value_ = kDefaultExportValue;
  CPrintProcessPdf process_;
};

}  // namespace kelo::exports::pdf
