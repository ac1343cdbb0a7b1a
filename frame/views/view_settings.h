// CViewSettings: one device's stored settings in the property view
// control. The control is read-only unless the user holds the modify right
// on the devices; when editing becomes possible a copy of the device is
// kept, and when the window closes a changed device is written to the
// audit trail (once) and, by the commit policy, the device database is
// committed. Merely opening or viewing writes nothing.
//
// GUI thread only.
#pragma once

#include "frame/views/document.h"
#include "frame/views/hosted_control.h"
#include "frame/views/view_command_ids.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::views {

inline constexpr int kIdSettingsView = 1020;

class CViewSettings : public CView {
 public:
  CViewSettings(wxWindow* parent, CDocument& document);
  ~CViewSettings() override;

  void OnUpdate() override;
  bool OnCommand(UINT command) override;
  std::optional<bool> GetCommandState(UINT command) override;

  const CHostedControl& GetControl() const { return control_; }
  const CHostedControl* GetHostedControl() const override { return &control_; }
  // The copy of the device taken when editing became possible.
  const kelo::corelib::CKeloStorage& GetSnapshot() const { return snapshot_; }
  bool IsReadOnly() const;
  // Compares the device with its copy and writes what closing writes; the
  // window does it when it goes.
  void AuditOnClose();

  // The sections the focused item may lie in, as bits.
  enum SectionMask : ULONG { kUserFields = 1, kRoutineTest = 2, kServiceNote = 4 };
  // The user-field, routine-test or service-note section around the
  // control's focused item, with its bit; empty and 0 for none.
  kelo::corelib::CKeloStorage GetFocusedSection(ULONG* mask) const;
  // Adds a field to the device's user fields (kUserFields) or routine test
  // (kRoutineTest) through the field definition dialog, and focuses it;
  // false when none was added (no right, cancelled).
  bool AddField(ULONG kind);
  // Edits the focused field of a user-field or routine-test section
  // through the field definition dialog; false when nothing was edited.
  bool EditFocusedField(ULONG kind);
  // Opens the service-note dialog for a new note of the device, or on the
  // focused note (`focused`); false when nothing was stored (no right,
  // cancelled, no note focused).
  bool EditServiceNote(bool focused);
  // Removes the focused field of a user-field (kUserFields) or routine-test
  // (kRoutineTest) section, the section with its last field; false when
  // nothing was removed (no right, no such field).
  bool RemoveFocusedField(ULONG kind);
  // Puts the focused section on the clipboard as an XML storage document;
  // false when nothing was put there.
  bool CopyFocusedSection();
  // Adds the sections of the clipboard's storage document to the device:
  // user fields and routine-test fields into the device's sections (made
  // when missing), service notes into its list; false when the clipboard
  // holds no such document.
  bool PasteSections();
  // The clipboard holds a storage document with one of the sections.
  bool CanPaste();
  // Removes the focused service note, the device's list with its last
  // note; false when nothing was removed.
  bool DeleteFocusedServiceNote();

 private:
  void TakeSnapshot();
  bool HasRightToChange();
  bool IsEditableWithRight();
  // The device's user-field (kUserFields) or routine-test section, made
  // with its caption when missing.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreUserDefined> TargetSection(ULONG kind);
  kelo::corelib::CKeloProperty GetFocusedProperty() const;

  CHostedControl control_;
  kelo::corelib::CKeloStorage snapshot_;
  bool audited_ = false;
};

}  // namespace kelo::views
