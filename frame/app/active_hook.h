// CActiveHook: notices the user's keyboard and mouse input, so that the
// main window can log the user out after a time without it. The window
// layer reports input through the key state (or NoteInput); the main
// window asks IsIdleFor from its one-second timer with the automatic
// log-out time.
//
// The idle time counts from the creation of the hook or the last input, so
// a fresh start is never idle. One instance per process, made on first use
// and gone with its last holder. GUI thread only.
#pragma once

#include "platform/base/pass_key.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/key_state.h"

namespace kelo::app {

class CActiveHook : public kelo::corelib::CManagedObject {
 public:
  static kelo::corelib::CManagedObjectPtr<CActiveHook> GetInstance();
  explicit CActiveHook(kelo::PassKey<CActiveHook>);
  ~CActiveHook() override;

  // The source of the input flag; not owned, may be null.
  void SetKeyState(IKeyState* key_state) { key_state_ = key_state; }
  void NoteInput() { input_seen_ = true; }

  // True once per idle period: when no input came for at least the given
  // minutes since the last input (or since the hook was made). The next
  // input arms it again.
  bool IsIdleFor(int minutes);

 private:
  IKeyState* key_state_ = nullptr;
  bool input_seen_ = false;
  bool armed_ = true;
  ULONGLONG last_activity_ = 0;  // UTC file time
};

}  // namespace kelo::app
