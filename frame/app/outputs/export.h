// CExport: writes one thing (a record, an audit trail, a user sheet) to a
// file through an export module. The subclasses name the source, the
// default file of a direct export, the save dialog's mode and filter, the
// module and the texts; Execute chooses the target (the dialog, or the
// default name), creates the module, hands it a job storage carrying the
// target path and the options, and reports a result file that did not
// appear or that the module answered a failure for (message 7103).
//
// Headless: the save dialog comes from the dialog provider and messages go
// to the message window; while the module runs the window layer shows its
// wait window. GUI thread; the wrapper lives for one Execute.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "corelib/storage_client/kelo_storage.h"
#include "engines/export/export_interfaces.h"

namespace kelo::app {

class CExport {
 public:
  static constexpr DWORD kInteractive = 0x1;
  static constexpr DWORD kNoLoginPrompt = 0x2;

  virtual ~CExport() = default;

  // Runs one export; always false, as callers have never looked at it.
  bool Execute(DWORD flags);
  // The target path of the last Execute (empty when none was chosen).
  const CString& GetTargetPath() const { return target_; }
  // The caption of the wait window that the window layer shows meanwhile.
  virtual UINT GetWaitCaption() const = 0;

 protected:
  virtual CKeloStorage GetSource() = 0;
  virtual UINT GetFilter() const { return 0; }
  // The save dialog's mode; -1 for exports that run only directly.
  virtual int GetDialogMode() const { return -1; }
  virtual CString GetDefaultFileName() { return CString(); }
  virtual const char16_t* GetModuleProgId() const = 0;
  virtual CComPtr<IExport> CreateModule();
  virtual void PrepareSettings(const CKeloStorage& settings) {}
  // The security session that signs; none exports unsigned.
  virtual CComPtr<IDispatch> GetSecuritySession(DWORD flags) { return nullptr; }

 private:
  CString ChooseTarget(DWORD flags, CKeloStorage& options);
  void ReportMissing(DWORD flags) const;

  CString target_;
};

// The default file of a record's output: the device's folder of that kind
// for today, the record file's title, the kind's extension. Empty without
// a record or its device.
CString RecordOutputFileName(const CKeloStorage& record, int kind);

}  // namespace kelo::app
