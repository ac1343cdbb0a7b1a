// CDialogServiceNotes: creates a service note for a device, from one of
// the notes the device's model predefines or from an empty one, or edits
// one of its notes: name, type, description, requested result and the
// conditions under which the note falls due (each edited in
// CDialogServiceNoteCondition).
//
// All editing happens on copies; OK stores the note into the device's
// service-note list: a new note as a copy under a fresh name, an edited
// note by replacing the stored one with its copy. When the stored note
// cannot be replaced the copy is taken back, so the device never holds the
// note twice, and the dialog says so. The caller checks the user's right
// and audits the change.
//
// GUI thread only.
#pragma once

#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "kits/dialog_kit/dialog_dynamic.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"
#include "frame/app/application_services.h"
#include "frame/app/engine_services.h"

class wxChoice;
class wxComboBox;
class wxListCtrl;
class wxTextCtrl;

namespace kelo::dialogs {

class CDialogServiceNotes : public CDialogDynamic {
 public:
  static constexpr int kIdNotes = 1036;
  static constexpr int kIdName = 1040;
  static constexpr int kIdType = 1037;
  static constexpr int kIdDescription = 1048;
  static constexpr int kIdResult = 1041;
  static constexpr int kIdConditions = 1039;
  static constexpr int kIdAdd = 1077;
  static constexpr int kIdEdit = 1088;
  static constexpr int kIdDelete = 1078;

  // The device's model predefines notes through the devices engine of
  // `engines`, which must outlive the dialog.
  explicit CDialogServiceNotes(const kelo::app::CEngineServices& engines) : engines_(engines) {}
  // The application's engines, for the settings view, which is not handed
  // them yet.
  CDialogServiceNotes() : CDialogServiceNotes(kelo::app::ApplicationEnginesOrNone()) {}

  // A storage that is no device leaves the dialog without one: it then
  // stores nothing.
  void SetDevice(const kelo::corelib::CKeloStorage& device);
  // The note to edit instead of creating one.
  void SetServiceNote(const kelo::corelib::CKeloStorage& note);

  wxChoice* GetNoteCombo() const;
  wxListCtrl* GetConditionList() const;
  // The note shown, none before the dialog has started.
  kelo::store::CKeloStoreServiceNote* GetSelectedNote() const;
  // What the condition buttons do (each opens the condition dialog,
  // modally), also for the tests.
  void AddCondition();
  void EditCondition();
  void DeleteCondition();

 protected:
  bool BuildTemplate() override;
  bool OnInitControls() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool CanCloseWithOk() override;

 private:
  const kelo::app::CEngineServices& engines_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreServiceNotes> LoadPredefinedNotes();
  void ShowNote();
  void FillConditions(int select);
  void SetRow(long row, kelo::store::CKeloStoreServiceNoteCondition& condition);
  int GetSelectedRow() const;
  void UpdateButtons();
  bool StoreNote(kelo::store::CKeloStoreServiceNote& note);

  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> device_;
  kelo::corelib::CKeloStorage edited_;
  CString edited_name_;
  kelo::corelib::CKeloStorage predefined_storage_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreServiceNotes> predefined_;
  // The notes of the combo, by entry.
  std::vector<kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreServiceNote>> notes_;
  // The conditions of the list, by row.
  std::vector<kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreServiceNoteCondition>> conditions_;
};

}  // namespace kelo::dialogs
