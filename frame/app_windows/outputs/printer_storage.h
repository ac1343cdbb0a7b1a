// CPrinterStorage: a print job of storages, whose pages the printer export
// module ("Quorvane.Kelo.Export.Printer") lays out and draws. The module is
// made when the job begins and let go when it ends. Each page hands the
// current storage (GetStorage of the current index) to the module when it
// is still pending, then has the module draw the page: S_OK asks for one
// more page, anything else ends the job with this page (OnPageDone; a
// subclass may go on with the next storage instead). Without the module,
// or without a storage, nothing is drawn and the first page ends the job.
//
// GUI thread only; see printer.h.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/export/export_interfaces.h"
#include "frame/app_windows/outputs/printer.h"

namespace kelo::app {

class CPrinterStorage : public CPrinter {
 public:
  CPrinterStorage() = default;
  ~CPrinterStorage() override = default;

  void OnPrepareDC(wxDC& dc, PrintInfo& info) override;
  void OnBeginPrinting(wxDC& dc, PrintInfo& info) override;
  void OnPrint(wxDC& dc, PrintInfo& info) override;
  void OnEndPrinting(PrintInfo& info) override;

  // The storage to print at an index; empty here.
  virtual kelo::corelib::CKeloStorage GetStorage(ULONG index) { return kelo::corelib::CKeloStorage(); }
  // The module's answer for the current page.
  virtual void OnPageDone(HRESULT result, PrintInfo& info);
  // Hands the pending storage to the module; false without a module or a
  // storage, or when the module refuses it.
  virtual bool LoadModule();

  bool HasModule() const { return static_cast<bool>(module_); }

 protected:
  ULONG GetIndex() const { return index_; }
  void SetIndex(ULONG index) { index_ = index; }
  // The next page hands the storage of the current index to the module.
  void SetPending() { pending_ = true; }

 private:
  CComPtr<kelo::exports::IExport> module_;
  ULONG index_ = 0;
  bool pending_ = true;
};

}  // namespace kelo::app
