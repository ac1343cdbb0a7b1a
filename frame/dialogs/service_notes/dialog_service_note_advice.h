// CDialogServiceNoteAdvice: reminds the user of a device's service notes
// that are due (re-evaluated when it opens), shows the description of the
// one selected, and on OK postpones every due note until tomorrow, or for
// good when "do not remind again" is ticked.
//
// GUI thread only.
#pragma once

#include <vector>

#include "kits/dialog_kit/dialog_dynamic.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_service_notes.h"

class wxListBox;

namespace kelo::dialogs {

class CDialogServiceNoteAdvice : public CDialogDynamic {
 public:
  static constexpr int kIdNotes = 1043;
  static constexpr int kIdDescription = 1044;
  static constexpr int kIdNeverAgain = 1045;

  // The caller's; it outlives the dialog.
  void SetDevice(kelo::store::CKeloStoreDevice* device) { device_ = device; }
  wxListBox* GetNoteList() const;

 protected:
  bool BuildTemplate() override;
  bool OnInitControls() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool CanCloseWithOk() override;

 private:
  void ShowDescription();

  // Not owned: the caller keeps the device while the dialog runs.
  kelo::store::CKeloStoreDevice* device_ = nullptr;
  // The due notes, by entry.
  std::vector<kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreServiceNote>> due_;
};

}  // namespace kelo::dialogs
