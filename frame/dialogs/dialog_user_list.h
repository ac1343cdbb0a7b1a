// CDialogUserList: a choice of one entry of the user engine's list of users
// and companies (combo 200, sorted), with the chosen user's group below it
// (static 202) and OK and Cancel beside it. The log-in and the password
// change dialogs derive from it.
//
// The list is asked of the user engine of the engines the dialog is made
// with, which must outlive it, when the dialog opens; without an engine, or
// when it answers no list, the combo stays empty. The dialog owns the list
// for as long as it lives. GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/engine_services.h"
#include "kits/dialog_kit/dialog_dynamic.h"
#include "platform/atl/ccomvariant.h"

class wxChoice;

namespace kelo::dialogs {

class CDialogUserList : public CDialogDynamic {
 public:
  explicit CDialogUserList(const kelo::app::CEngineServices& engines) : engines_(engines) {}

  static constexpr int kIdCombo = 200;
  static constexpr int kIdGroup = 201;
  static constexpr int kIdUserGroup = 202;

  wxChoice* GetCombo() const;
  // The text of the selected entry; empty when nothing is selected.
  CString GetSelectedText() const;
  // The storage of the selected entry; an empty storage when nothing is
  // selected or the entry names no object of the list.
  kelo::corelib::CKeloStorage GetSelectedStorage() const;
  // Selects the first entry that begins with `name` (letter case ignored),
  // else the first entry, and shows its group.
  void SelectByName(const CString& name);

 protected:
  const kelo::app::CEngineServices& engines() const { return engines_; }
  virtual UINT GetCaptionId() const;
  // Fills the list; true in every case (an unanswered list stays empty).
  virtual bool LoadEntries();
  // One combo entry per user or company of the list.
  virtual bool FillEntries();

  bool BuildTemplate() override;
  bool OnInitControls() override;
  void OnControlCommand(int id, ControlNotification notification) override;

 private:
  void ShowGroupOfSelection();

  const kelo::app::CEngineServices& engines_;
  CComVariant entries_;
};

}  // namespace kelo::dialogs
