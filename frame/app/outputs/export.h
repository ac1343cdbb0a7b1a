// CExport: writes one thing (a record, an audit trail, a routine test, a
// service note, a user sheet) to a file through an export module. The
// subclasses name the source, the default file of a direct export, the
// save dialog's mode and filter, the module, the texts and the session
// that signs; Execute chooses the target (the dialog, or the default
// name), creates the module, hands it a job storage carrying the target
// path and the options, the signing session and the source, and reports a
// result file that did not appear or that the module answered a failure
// for (message 7103).
//
// Headless: the save dialog and the wait window (with the main window
// disabled while the module runs) come from the dialog provider, messages
// go to the message window. GUI thread; the wrapper lives for one Execute.
#pragma once

#include <memory>

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/export/export_interfaces.h"
#include "frame/app/dialog_provider.h"
#include "frame/app/user_session.h"
#include "frame/app/application_services.h"

namespace kelo::app {

class CExport {
 public:
  static constexpr DWORD kInteractive = 0x1;
  static constexpr DWORD kNoLoginPrompt = 0x2;

  // The window side of the application: exports are made by the window
  // layer, which does not hand the services in yet.
  CExport() : window_(ApplicationWindow()) {}
  virtual ~CExport() = default;

  // Runs one export; always false, as callers have never looked at it.
  bool Execute(DWORD flags);
  // The target path of the last Execute (empty when none was chosen).
  const CString& GetTargetPath() const { return target_; }
  // The caption of the wait window that the window layer shows meanwhile.
  virtual UINT GetWaitCaption() const = 0;

 protected:
  virtual kelo::corelib::CKeloStorage GetSource() = 0;
  virtual UINT GetFilter() const { return 0; }
  // The save dialog's mode; -1 for exports that run only directly.
  virtual int GetDialogMode() const { return -1; }
  virtual CString GetDefaultFileName() { return CString(); }
  virtual const char16_t* GetModuleProgId() const = 0;
  virtual CComPtr<kelo::exports::IExport> CreateModule();
  virtual void PrepareSettings(const kelo::corelib::CKeloStorage& settings) {}
  // The session whose security session signs; none: nothing is exported.
  // The base makes a new one without a log-in. Execute makes sure it holds
  // a security session (asking the user to log in unless kNoLoginPrompt);
  // one that still has no named user exports unsigned.
  virtual CUserSession::Holder GetUserSession();

 private:
  // Null without an application: no dialogs and no messages then.
  const CWindowSide* const window_;
  CString ChooseTarget(DWORD flags, kelo::corelib::CKeloStorage& options);
  std::unique_ptr<IExportWait> BeginWait() const;
  // The module's run with the session's signature; false when it answered
  // a failure.
  bool RunModule(kelo::exports::IExport& module, const kelo::corelib::CKeloStorage& settings, const kelo::corelib::CKeloStorage& source, DWORD flags);
  void ReportMissing(DWORD flags) const;

  CString target_;
};

// The default file of a record's output: the device's folder of that kind
// for today, the record file's title, the kind's extension. Empty without
// a record or its device.
CString RecordOutputFileName(const kelo::corelib::CKeloStorage& record, int kind);

}  // namespace kelo::app
