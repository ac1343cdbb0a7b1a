// CPropertyPageStockList: what the settings sheet's users and groups pages
// share. The page shows the engine's list through a CUserFileWorkingSet.
//
// In sheet mode the button column offers New (201) and Delete (202):
// New asks the user engine for an entry (right 4 of the page's object),
// Delete asks with the entry's quoted name and deletes it through the
// engine (right 6). Saving validates the whole list with the user engine
// (duplicate, in use, empty name: texts 7200, 7202, 7201 in the footer)
// and commits it with its audit entries. Cancel deletes again every entry
// added since the list was bound and puts the saved values back, so
// nothing unsaved or invalid stays; a deletion that fails keeps the sheet
// open with that entry focused. Without the user engine the page is empty
// and the commands do nothing. GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/dialogs/users/property_page_stock.h"
#include "frame/dialogs/users/user_file_working_set.h"

namespace kelo::dialogs {

class CPropertyPageStockList : public CPropertyPageStock {
 public:
  static constexpr int kIdNew = 201;
  static constexpr int kIdDelete = 202;

  // The entry at or above the view's focused item; empty when none.
  kelo::corelib::CKeloStorage FindFocusedEntry() const;
  bool CreateEntry();
  // Asks first; true when the entry was deleted.
  bool DeleteEntry(const kelo::corelib::CKeloStorage& entry);
  CUserFileWorkingSet* GetListWorkingSet() const;

  struct ListKind {
    LPCSTR (*object)();  // the permission object's storage name
    LPCSTR (*entry_class)();
    bool (kelo::app::CEngineUser::*fetch)(kelo::corelib::CKeloStorage&);
    bool (kelo::app::CEngineUser::*create)(kelo::corelib::CKeloStorage&);
    CString (*display_name)(const kelo::corelib::CKeloStorage&);
  };

 protected:
  CPropertyPageStockList(const ListKind& kind, UINT title_text, const AuditServices& services);

  bool PrepareView() override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;
  void FillButtons() override;
  void UpdateButtons() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool CanCommit() override;
  bool CanCancel() override;

  // The user engine's verdict on the list; the reason in the footer.
  virtual bool ValidateEntries();
  // The entry the validation blames is focused (users only).
  virtual bool FocusesHint() const { return false; }

  static constexpr ULONG kRightAdd = 4;
  static constexpr ULONG kRightModify = 5;
  static constexpr ULONG kRightDelete = 6;
  // The engine's possible operations on a storage.
  static constexpr ULONG kOperationCreate = 1;
  static constexpr ULONG kOperationDelete = 2;
  bool Allows(ULONG right, const kelo::corelib::CKeloStorage& storage, ULONG operation) const;

 private:
  const ListKind& kind_;
  kelo::corelib::CKeloStorage list_;
};

}  // namespace kelo::dialogs
