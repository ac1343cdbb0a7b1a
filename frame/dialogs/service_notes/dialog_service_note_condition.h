// CDialogServiceNoteCondition: edits one condition of a service note: its
// kind (a counter of the device, a period of hours to years, or each new
// cycle), the counter it watches, the interval and the start value, and
// shows the current value. Every change goes to a working copy; only OK
// writes the stored condition. OK is offered while each value that can be
// typed matches its mask.
//
// Texts typed for one kind are kept while the dialog is open, so that
// switching from days to hours and back shows the days' texts again.
//
// GUI thread only.
#pragma once

#include <map>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "kits/dialog_kit/dialog_dynamic.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_service_note_conditions.h"

class wxChoice;
class wxTextCtrl;

namespace kelo::dialogs {

class CDialogServiceNoteCondition : public CDialogDynamic {
 public:
  static constexpr int kIdKind = 1038;
  static constexpr int kIdCounter = 1039;
  static constexpr int kIdValue = 1042;
  static constexpr int kIdStart = 1043;
  static constexpr int kIdCurrent = 1044;

  // Both are the caller's and outlive the dialog.
  void SetDevice(kelo::store::CKeloStoreDevice* device) { device_ = device; }
  // Keeps the condition and makes the working copy.
  void SetCondition(kelo::store::CKeloStoreServiceNoteCondition* condition);

  wxChoice* GetKindCombo() const;
  wxChoice* GetCounterCombo() const;
  wxTextCtrl* GetEdit(int id) const;
  // The kind selected, ULONG(-1) for none.
  ULONG GetSelectedKind() const;

 protected:
  bool BuildTemplate() override;
  bool OnInitControls() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool CanCloseWithOk() override;

 private:
  // The key of a kind, field and reference in the input cache.
  static CString CacheKey(ULONG kind, ULONG field, const CString& reference);
  void FillCounters(const CString& preselect);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreCounter> SelectedCounter() const;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreCounter> CounterNamed(const CString& name) const;
  void UpdateCopy();
  void SetUpEdit(int id, ULONG field);
  void UpdateOk();
  bool Matches(int id, ULONG field) const;

  // Not owned: the caller keeps the device while the dialog runs.
  kelo::store::CKeloStoreDevice* device_ = nullptr;
  kelo::store::CKeloStoreServiceNoteCondition* stored_ = nullptr;  // not owned, as the device
  kelo::corelib::CKeloStorage copy_storage_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreServiceNoteCondition> copy_;
  std::vector<kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreCounter>> counters_;
  std::map<CString, CString> cache_;
  CString initial_key_;
  // The masks the edits take their input by.
  std::map<int, CString> masks_;
};

}  // namespace kelo::dialogs
