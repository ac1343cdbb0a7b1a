// CComExportText: the text export module's export object. Export binds the
// record, the job storage and the session to its print process and writes
// the file at once (CPrintProcessText); the module never shows a dialog and
// never makes up a file name. It takes no logo and fires no event.
//
// As the export contract says, what goes wrong after the binding (no path,
// another extension, a file that cannot be written) shows only as a
// missing file, which the caller looks for; a written file is complete.
//
// One export at a time: the caller must not call one object from two
// threads at once.
#pragma once

#include <span>

#include "export/text/print_process_text.h"
#include "export/text/text_export_interfaces.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"

namespace kelo::text_export {

class CComExportText : public ComObject<kelo::com::DispatchImpl<CComExportText, IExportText>,
                                        kelo::com::ConnectionPointContainerImpl, ISupportErrorInfo> {
 public:
  static std::span<const kelo::com::DispatchMember<CComExportText>> DispatchMembers() { return {}; }

  CComExportText();
  ~CComExportText() override;

  // IExport.
  HRESULT put_Value(LONG Value) override;
  HRESULT get_Value(LONG* Value) override;
  HRESULT Export(IDispatch* JobStorage, IDispatch* SecuritySession, IDispatch* Storage) override;
  HRESULT GetGuiClassId(BSTR* ClassId) override;
  HRESULT GetCapability(LONG* Capability) override;
  // E_NOTIMPL for any picture: a text has no logo.
  HRESULT SetLogo(kelo::exports::IPictureDisp* Logo) override { return E_NOTIMPL; }

  // ISupportErrorInfo: S_OK for IExportText only.
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // What the last Export's run did, for tests.
  TextRunResult GetLastRun() const { return last_run_; }

 private:
  kelo::com::ConnectionPoint events_{this, kelo::exports::DIID__IExportEvents};
  CPrintProcessText process_;
  LONG value_ = kelo::exports::kDefaultExportValue;
  TextRunResult last_run_ = TextRunResult::kNothingToWrite;
};

}  // namespace kelo::text_export
