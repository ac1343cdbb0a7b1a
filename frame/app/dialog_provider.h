// IDialogProvider: every dialog the application core needs, asked for and
// answered in one call. The window layer shows them modally; tests answer
// them. Nothing of the core waits inside a dialog in any other way.
#pragma once

#include <memory>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::app {

// Styles and answers of a message box, with their Windows values.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNOCANCEL = 0x3;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_RETRYCANCEL = 0x5;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// State flags of the set-up assistant.
inline constexpr DWORD kAssistantCreated = 16;
inline constexpr DWORD kAssistantPreStartDone = 256;
inline constexpr DWORD kAssistantQuitRequested = 4096;
// Its modes: before the first start and after it.
inline constexpr int kAssistantModeBeforeStart = 1;
inline constexpr int kAssistantModeAfterStart = 14;

struct AssistantRun {
  // False when the assistant could not be shown at all.
  bool shown = false;
  // Its state flags when it closed (or finished its pre-start work).
  DWORD state = 0;
  // The program was asked to quit while the assistant was up.
  bool quit = false;
  // False when the program has no set-up assistant at all; the start then
  // goes on without one, as it does when the assistant is not needed.
  bool available = true;
};

// What the window layer holds while an export module runs: the wait
// window over the main window and the main window disabled, both until
// the object goes.
class IExportWait {
 public:
  virtual ~IExportWait() = default;
};

class IDialogProvider {
 public:
  virtual ~IDialogProvider() = default;

  // The frame's message box; answers IDOK, IDCANCEL, IDRETRY ...
  virtual int ShowMessageBox(const CString& text, UINT style) = 0;
  // The log-in dialog. True on OK, with the chosen user's storage (none for
  // a log-in without a user).
  virtual bool ShowLogin(CComPtr<IDispatch>& user) = 0;
  // The password change of a user who must set a new password; true when
  // the user did.
  virtual bool ShowPasswordChange(const kelo::corelib::CKeloStorage& user) = 0;
  // The data request of the security engine over its form; true on OK.
  virtual bool ShowDataRequest(const kelo::corelib::CKeloStorage& request, int mode) = 0;
  // The set-up assistant in a mode, run until it has done its pre-start
  // work (mode kAssistantModeBeforeStart) or until it closes; with
  // `close_when_done` it closes by itself once its work is done and nothing
  // was found (the runs of the start), without it the user closes it (the
  // run the user asked for).
  virtual AssistantRun RunAssistant(int mode, bool close_when_done) = 0;
  // The export's save dialog (mode 0 with the PDF module's option page,
  // 1 to 3 without) for the filter and default extension, asking before it
  // overwrites. True on OK, with the chosen path and, when the page gave
  // some, the options it wrote into `options`.
  virtual bool ChooseExportFile(int mode, const CString& filter, const CString& extension, CString& path,
                                kelo::corelib::CKeloStorage& options) = 0;
  // Shows the export's wait window with the caption over the main window
  // and disables the main window, for as long as the answer lives; with
  // no main window on screen only the disabling. Null when the main window
  // is on screen but the wait window cannot be made: then nothing is
  // exported.
  virtual std::unique_ptr<IExportWait> BeginExportWait(const CString& caption) = 0;
  // The release import wizard over the release response file `file`, run
  // modally. False when the program has no such wizard.
  virtual bool RunClearingImport(const CString& file) { return false; }
};

}  // namespace kelo::app
