// CConfigurator: one staged task that brings configuration, releases or an
// installation package into the workstation or sends them out, or lets the
// user work through a wizard. Step runs the stages prepare, transfer and
// finish; a stage answers kResultNotYet until its work is complete, so the
// window that drives the task never blocks. A stage that fails keeps the
// task where it is and the next Step repeats that stage.
//
// The task holds one reference to each object it is handed (notice,
// notifier, notice contents, timer) and watches, never owns, the windows of
// its settings page. A task lives in a CManagedObjectPtr (MakeManaged):
// Step holds a reference of its own while it runs, so a call served inside
// a stage may drop the owner's.
//
// GUI thread only. A stage that waits for a worker serves the calls handed
// to the GUI thread meanwhile; one of those may step the same task again,
// so Step refuses to run while a step of the task is under way.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/notices/notice.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurator_timer.h"

namespace kelo::configurators {

class CConfigurator : public kelo::corelib::CManagedObject {
 public:
  // Which window of the settings page SetWindow sets.
  static constexpr LONG kWindowStatus = 1;
  static constexpr LONG kWindowOwner = 2;
  static constexpr LONG kWindowThird = 3;

  ~CConfigurator() override = default;

  virtual LONG GetKind() const = 0;
  // True while a subclass still has work in flight.
  virtual bool IsBusy() { return false; }
  // Runs the stages from the one reached; answers the last stage's result,
  // kResultNotYet while the target state holds the task before finishing
  // and while a step of this task is already running.
  virtual LONG Step(LONG argument);
  virtual void Cancel() {}
  virtual void Close() {}
  // Whether received data of the kinds the flags name waits to be applied.
  virtual bool HasPending(LONG flags) { return false; }
  // A named value of the task's sources; empty by default.
  virtual CComVariant GetValue(const CString& name) { return CComVariant(); }

  LONG GetState() const { return state_; }
  void SetState(LONG state) { state_ = state; }
  LONG GetTargetState() const { return target_state_; }
  void SetTargetState(LONG state) { target_state_ = state; }
  const CString& GetName() const { return name_; }
  void SetName(const CString& name) { name_ = name; }
  LONG GetTransferType() const { return transfer_type_; }
  LONG GetParts() const { return parts_; }
  void SetParts(LONG parts) { parts_ = parts; }
  LONG GetPartsDone() const { return parts_done_; }
  void SetPartsDone(LONG parts) { parts_done_ = parts; }
  LONG GetTransferFlag() const { return transfer_flag_; }
  void SetTransferFlag(LONG flag) { transfer_flag_ = flag; }

  void SetNotice(kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice) { notice_ = std::move(notice); }
  const kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice>& GetNotice() const { return notice_; }
  void SetNoticeContents(kelo::corelib::CManagedObjectPtr<kelo::corelib::CNoticeContentArray> contents) { notice_contents_ = std::move(contents); }
  const kelo::corelib::CManagedObjectPtr<kelo::corelib::CNoticeContentArray>& GetNoticeContents() const { return notice_contents_; }

  // kWindowStatus, kWindowOwner (then OnWindowChanged) or kWindowThird;
  // any other value changes nothing.
  void SetWindow(LONG which, wxWindow* window);
  wxWindow* GetWindow(LONG which) const;

  void SetFirstOption(const VARIANT& value) { first_option_ = value; }
  const CComVariant& GetFirstOption() const { return first_option_; }
  void SetSecondOption(const VARIANT& value) { second_option_ = value; }
  const CComVariant& GetSecondOption() const { return second_option_; }
  void SetMode(LONG mode) { mode_ = mode; }
  LONG GetMode() const { return mode_; }

  // Stores the notifier, then lets the subclass hand it on.
  void SetNotifier(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier);
  bool HasNotifier() const { return static_cast<bool>(notifier_); }
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> GetNotifier() const { return notifier_; }

  // Made on the first request with `create`; none before that.
  kelo::corelib::CManagedObjectPtr<CConfiguratorTimer> GetTimer(bool create);

  void CancelAndClose();

 protected:
  explicit CConfigurator(LONG transfer_type = 0) : transfer_type_(transfer_type) {}

  virtual LONG Prepare(LONG argument) { return kResultDone; }
  virtual LONG Transfer(LONG argument) { return kResultDone; }
  virtual LONG Finish(LONG argument) { return kResultDone; }
  virtual void OnWindowChanged() {}
  virtual void OnNotifierChanged() {}

  // Writes on the log channel when the task has a notifier.
  void NotifyLog(UINT text_id) const;

 private:
  LONG RunStages(LONG argument);

  CString name_;
  const LONG transfer_type_;
  wxWeakRef<wxWindow> status_window_;
  wxWeakRef<wxWindow> owner_window_;
  wxWeakRef<wxWindow> third_window_;
  CComVariant first_option_;
  CComVariant second_option_;
  LONG mode_ = 0;
  LONG state_ = kStateCreated;
  LONG target_state_ = kStateDone;
  LONG parts_ = 0;
  LONG parts_done_ = 0;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_;
  kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier_;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNoticeContentArray> notice_contents_;
  LONG transfer_flag_ = 0;
  kelo::corelib::CManagedObjectPtr<CConfiguratorTimer> timer_;
  bool stepping_ = false;
};

}  // namespace kelo::configurators
