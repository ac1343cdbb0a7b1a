// CHinterland: brings the frame's back end up after the main window exists
// and takes it down again. Start-up binds the engines to the message
// window's notification object, boots them, checks that the required ones
// are there, connects the devices and security sinks, opens the device
// database, the audit trail, the users file and (when installed) the data
// stock, writes the program start into the audit trail and registers the
// document types. Shut-down writes the program end, closes the audit trail,
// disconnects the sinks and shuts the engines down. Every step reports its
// outcome in the message window by a message string.
//
// The first start of a fresh profile also makes the installation's secret
// (platform/crypto/installation_keys.h).
//
// CHinterlandV71 adds the set-up assistant: before the first start when
// maintenance is due (it runs the engines' maintenance before the main
// window takes input), after it unless the command line asks for no
// check-up (it leads a fresh profile through the company and users
// wizards), and whenever the user asks for it. A profile without a
// maintenance date has no maintenance due, so its first start runs the
// assistant only after the start. The main window owns the object. It brings up the application it
// is handed, whose engines, user rights, window side, command line and
// workers it uses; the application must outlive it. GUI thread only.
#pragma once

#include <functional>

#include "platform/com/com_ptr.h"
#include "platform/corelib/notices/notice.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/sink_devices.h"
#include "frame/app/sink_security_gui.h"

namespace kelo::app {

class CKeloApp;
class CPramixServerHandler;

class CHinterland : public kelo::corelib::CManagedObject {
 public:
  // Bits of the state.
  static constexpr DWORD kFirstStartPending = 1;
  static constexpr DWORD kStarted = 2;

  // Without an application, nothing starts.
  explicit CHinterland(CKeloApp* app) : app_(app) {}
  ~CHinterland() override;

  // Binds the messages to the message window's notification object.
  bool SetNotice(IUnknown* notification);
  void WriteNotice(const kelo::corelib::CNoticeContent& content) const;

  bool Startup();
  bool Shutdown();
  // The application's synchronisation, import and cache workers, in that
  // order, each made when missing.
  void StartThreads();
  void StopThreads();

  // The automation server's hub, made and started on request by the maker
  // the layer above installs; without one there never is a hub, and every
  // caller takes its path for no connected clients. The hub is stopped and
  // let go at Shutdown.
  CPramixServerHandler* GetServerHandler(bool create) const;

  // A made hub: the reference that keeps it, the hub, and how to stop it.
  struct ServerHandlerSlot {
    kelo::corelib::CManagedObjectPtr<kelo::corelib::CManagedObject> keeper;
    CPramixServerHandler* handler = nullptr;
    std::function<void()> stop;
  };
  using ServerHandlerMaker = std::function<ServerHandlerSlot(CKeloApp* app)>;
  // For the whole process; an empty maker takes the hub away from later
  // hinterlands.
  static void SetServerHandlerMaker(ServerHandlerMaker maker);

  DWORD GetFlags() const { return flags_; }
  bool IsStarted() const { return (flags_ & kStarted) != 0; }
  CSinkSecurityGui* GetSecuritySink() const { return security_sink_.Get(); }
  // The record road's sink: it stays after Shutdown, closed, so that the
  // main window drains the records that were still queued.
  CSinkDevices* GetDevicesSink() const { return devices_sink_.Get(); }

  virtual void RunAssistant() {}

 protected:
  virtual bool BeforeStartup() = 0;
  virtual bool HandleCommandLineFlags(bool failed);
  virtual bool AfterStartup(bool failed) = 0;

  void WriteMessage(UINT id) const;

  CKeloApp* const app_;
  bool quit_requested_ = false;

 private:
  bool StartEngines();
  bool OpenStores();
  void DisconnectSinks();
  void StopServerHandler();

  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_;
  CComPtr<CSinkDevices> devices_sink_;
  CComPtr<CSinkSecurityGui> security_sink_;
  CComPtr<IUnknown> devices_source_;
  CComPtr<IUnknown> security_source_;
  DWORD flags_ = kFirstStartPending;
  mutable ServerHandlerSlot server_handler_;
};

class CHinterlandV71 : public CHinterland {
 public:
  using CHinterland::CHinterland;

  // Runs the assistant after the start, as the user asks for it.
  void RunAssistant() override;

 protected:
  bool BeforeStartup() override;
  bool AfterStartup(bool failed) override;
};

}  // namespace kelo::app
