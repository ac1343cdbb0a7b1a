// CKeloAssign: the controller program, which serves the assignment
// clients, and the links that belong to it. The controller is started by
// the command of the program's autostart entry, split into a program and
// its arguments, never given to a shell.
#pragma once

#include <string>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/command_bus.h"

namespace kelo::app {

class CKeloAssign {
 public:
  virtual ~CKeloAssign() = default;

  static bool IsAssignLink(const CString& name);
  // Profile "PramixLnk"/"RemoteRelease": records are released by the
  // assignment client.
  static bool IsRemoteRelease();
  // The autostart command "KeloController" of the user's Run key.
  static CString GetControllerCommand();
  // "kelocontroller" in the program folder, else the program of the
  // autostart command when it exists; empty otherwise.
  static std::string GetControllerPath();
  // The controller's file version, "(1.2.3.4)"; empty without one.
  static CString GetControllerVersion();
  // Starts the autostart command; false without one or when it did not start.
  static bool RunController();

  // The assignment clients are asked, through the main window `window`, to
  // load the set of a storage (the record event srreSetLoadRequest) or to
  // release it (srreClearingRequest); nothing for an invalid storage or
  // without a main window. The list form takes a VT_ARRAY | VT_VARIANT of
  // storages, in index order; anything else asks nothing.
  static void RequestSetLoad(ICommandBus* window, const kelo::corelib::CKeloStorage& storage);
  static void RequestClearing(ICommandBus* window, const kelo::corelib::CKeloStorage& storage);
  static void RequestSetLoads(ICommandBus* window, const VARIANT& storages);
};

}  // namespace kelo::app
