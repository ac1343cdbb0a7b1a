// CPropertyPageClearing: the one page of the release wizard. The property
// view shows the document's release section, where the user sets the
// rating and the passed value; below it a coloured status line says
// whether a record counts as passed, and a combo offers the users who may
// release. Finish writes the edited release data into the document's
// storage and hands the chosen user to the wizard (value 2), but only for
// a user whose certificate the security engine accepts as valid.
//
// When the logged-in user does not pass the security engine, the user
// choice is hidden and the message line says why; Finish then fails. A
// Finish that is refused says why on the page.
//
// Values: 1 the document's storage (set by the caller), 2 the chosen user
// or company (set on Finish). GUI thread only.
#pragma once

#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/dialogs/audit_services.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "platform/atl/ccomvariant.h"

class wxChoice;

namespace kelo::dialogs {

class CPropertyPageClearing : public CPropertyPagePropView {
 public:
  static constexpr int kIdGroup = 201;
  static constexpr int kIdUsers = 202;
  static constexpr int kIdStatus = 203;
  static constexpr int kIdMessage = 204;
  static constexpr int kValueDocument = 1;
  static constexpr int kValueUser = 2;

  enum class Kind { kNone = 0, kRecord = 1, kRoutineTest = 2, kServiceNote = 3 };

  // The page checks the users against `services`, which must outlive it.
  CPropertyPageClearing(const AuditServices& services, const kelo::corelib::CKeloStorage& document);

  wxChoice* GetUsers() const;
  Kind GetKind() const { return kind_; }

 protected:
  DialogSize GetPageSize() const override { return {280, 230}; }
  void BuildContent(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  bool OnActivate() override;
  void OnPageNotify() override;
  bool CanCommit() override;
  CString GetResultMessage(int code) override;
  void OnPropertyChanged(ULONG type, const kelo::corelib::CKeloProperty& property) override;
  void OnKeloMessage(UINT message, long parameter) override;
  kelo::corelib::CManagedObjectPtr<IPageWorkingSet> MakeWorkingSet(const kelo::corelib::CKeloStorage& storage, bool option) override;

 private:
  bool CanOfferUsers();
  void FillUsers();
  void ShowStatus(bool passed);
  kelo::corelib::CKeloStorage SelectedUser() const;
  // Forms the selected entry's text anew, so a changed certificate state shows.
  void RenewSelectedEntry();
  // "Lu" and the kind's word: where the last chosen user is remembered.
  CString RememberedNameEntry() const;

  const AuditServices services_;
  Kind kind_;
  CComVariant users_;
  UINT refusal_ = 0;  // why the last Finish was refused
  kelo::corelib::CKeloProperty edited_passed_;  // the passed value the user last edited
};

}  // namespace kelo::dialogs
