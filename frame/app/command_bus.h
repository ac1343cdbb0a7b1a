// ICommandBus: the main window as the application core sees it. Sinks,
// sessions, the care-taker and the start-up sequence reach the windows only
// through these calls; the window layer implements them on its GUI thread,
// tests answer them with a fake.
#pragma once

#include <functional>

#include "platform/base/wintypes.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/record_events.h"

namespace kelo::app {

// The internal commands that the application core and the dialogs post or
// send over the bus; the main window answers each.
inline constexpr UINT ID_CMD_HANDLE_COMMAND_LINE = 32865;
inline constexpr UINT ID_CMD_CREATE_DEVICE_LIST = 32909;
inline constexpr UINT ID_FILE_LOGOUT = 32890;
inline constexpr UINT ID_CMD_LOAD_USER_SETTINGS = 32891;
inline constexpr UINT ID_CMD_INTERNAL_SHUTDOWN = 32902;
inline constexpr UINT ID_CMD_INTERNAL_STARTUP = 32903;

// The registered window message, broadcast over the bus, that tells every
// window of a new user.
inline constexpr const char* kMsgSessionChanged = "WM_KELO_SESSION_CHANGED";

class ICommandBus {
 public:
  virtual ~ICommandBus() = default;

  // Queues the internal command for the main window (a posted WM_COMMAND);
  // any thread may post.
  virtual void PostCommand(UINT command) = 0;
  // Runs the command on the GUI thread and returns once it has run (a sent
  // WM_COMMAND); called on the GUI thread only.
  virtual void SendCommand(UINT command) = 0;
  // Sends the registered window message of that name to every window of the
  // main window and lets the command states refresh.
  virtual void BroadcastMessage(const char* registered_name) = 0;
  // Hands the call to the GUI thread, where it runs after the current event.
  virtual void CallOnGuiThread(std::function<void()> call) = 0;
  // Whether the main window's start-up has run (and its shut-down not).
  virtual bool IsStarted() const = 0;
  // The message window's notification object, or none.
  virtual CComPtr<IDispatch> GetMessageView() const = 0;
  // Relays a record's event to whoever follows the records (the automation
  // clients, the data stock); GUI thread only.
  virtual void ReportRecordEvent(const kelo::corelib::CKeloStorage& record, kelo::records::KeloRecordsEvents_t event) = 0;
};

}  // namespace kelo::app
