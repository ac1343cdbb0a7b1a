// CDialogPropertyEditExt: the field definition dialog that stores what it
// asks: it adds a new field to a device's user fields or routine test
// (the section is made, with its caption, when the device has none), or
// edits an existing field in place.
//
// A field that cannot be stored whole is not stored at all: a new field
// whose writes fail is removed again (with a section made for it), an
// edited field gets its former definition and value back, and the dialog
// says so and stays open.
//
// GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/dialogs/fields/dialog_property_edit.h"

namespace kelo::dialogs {

class CDialogPropertyEditExt : public CDialogPropertyEdit {
 public:
  enum Kind : int { kKindOfField = 0, kKindUserFields = 1, kKindRoutineTest = 2 };

  // `edit` false adds a field under the storage given to SetStorage, true
  // edits the field given to SetField.
  CDialogPropertyEditExt(int kind, bool edit) : kind_(kind), edit_(edit) {}

  // The device storage a new field is made under.
  void SetStorage(const kelo::corelib::CKeloStorage& storage) { storage_ = storage; }
  void SetField(const kelo::corelib::CKeloProperty& field) { field_ = field; }
  // The field edited or made; empty when none was.
  const kelo::corelib::CKeloProperty& GetField() const { return field_; }

  // Cancel (2) without showing anything when the kind cannot be settled
  // or the field cannot be edited here.
  int DoModal(wxWindow* parent = nullptr) override;

 protected:
  bool CanCloseWithOk() override;

 private:
  // Settles the kind and fills the dialog from the field; false when it
  // cannot be shown.
  bool Prepare();
  bool AddField();
  bool EditField();

  int kind_;
  bool edit_;
  kelo::corelib::CKeloStorage storage_;
  kelo::corelib::CKeloProperty field_;
};

}  // namespace kelo::dialogs
