#include "frame/dialogs/users/property_page_stock_user.h"

#include <wx/window.h>

#include "frame/app/audit.h"
#include "frame/app/kelo_app.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/auditor.h"
#include "frame/configurators/page_working_set.h"
#include "frame/dialogs/users/dialog_user_print.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "frame/dialogs/users/user_certificate_check.h"
#include "platform/atl/ccombstr.h"
#include "store/kelo_store_object_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr UINT kTextUserTitle = 2650;

// The new user is the storage itself; committing it keeps the user file
// and writes that the user was added.
class CNewUserWorkingSet : public IPageWorkingSet {
 public:
  CNewUserWorkingSet(const CKeloStorage& user, const AuditServices& services) : services_(services), user_(user) {}
  CKeloStorage GetStorage() const override { return user_; }
  bool IsWritable() const override { return true; }
  bool Commit() override {
    const LPCSTR object = CKeloStoreObjectUser::GetStorageName();
    if (kelo::configurators::IsChangeAudited(services_.rights.GetUserSession(), [&] {
          return services_.rights.IsAuditEnabled(CComBSTR(object), CKeloStoreObjectUser::ADD);
        }))
      // The audit trail refusing the entry does not undo the new user.
      static_cast<void>(kelo::app::AddAuditEntry(services_.engines, services_.rights, object,
                                                 CKeloStoreObjectUser::ADD,
                                                 kelo::configurators::AuditEntryState(user_), CComVariant()));
    return kelo::app::CEngineUser(services_.engines).Commit();
  }
  bool Discard() override { return true; }
  void SetFlags(int) override {}

 private:
  const AuditServices services_;
  CKeloStorage user_;
};

}  // namespace

CPropertyPageStockUser::CPropertyPageStockUser(const AuditServices& services)
    : CPropertyPageStock(kPrepareAtActivation, services) {
  // Its title heads the page, under the users wizard's caption.
  const CString title = LoadUserAdministrationText(kTextUserTitle);
  SetOwnTitle(title);
  SetText(kTextTitleSheet, title);
  SetText(kTextHeaderTitleWizard, title);
}

bool CPropertyPageStockUser::PrepareView() {
  if (!user_.IsValid()) {
    kelo::app::CEngineUser users(Services().engines);
    CKeloStorage made;
    if (!users.CreateUser(made)) return false;
    user_ = made;
    created_here_ = true;
  }
  return BindStorage(user_);
}

bool CPropertyPageStockUser::OnActivate() {
  if (!CPropertyPageStock::OnActivate()) return false;
  // The user types the name at once, without a click or a key to open its
  // row.
  OpenFirstRowOnceShown();
  return true;
}

CManagedObjectPtr<IPageWorkingSet> CPropertyPageStockUser::MakeWorkingSet(const CKeloStorage& storage, bool) {
  return MakeManagedAs<IPageWorkingSet, CNewUserWorkingSet>(storage, Services());
}

bool CPropertyPageStockUser::CanCommit() {
  IPageWorkingSet* working_set = GetWorkingSet();
  if (!working_set) return false;
  const CKeloStorage user = working_set->GetStorage();
  kelo::app::UserValidationResult result;
  if (!kelo::app::CEngineUser(Services().engines).Validate(user, &result)) {
    if (result.HasMessage()) SetFooterMessage(result.message);
    return false;
  }
  CString message;
  if (!EnsureUserCertificate(user, &message)) {
    if (!message.IsEmpty()) SetFooterMessage(message);
    return false;
  }
  CDialogUserPrint offer;
  offer.SetChanges({{CUserFileWorkingSet::kAdded, user}});
  if (offer.HasUsers()) offer.DoModal(GetWindow());
  // The next activation makes the next user.
  if (created_here_) {
    user_ = CKeloStorage();
    created_here_ = false;
  }
  return true;
}

void CPropertyPageStockUser::DeleteCreatedUser() {
  if (!created_here_) return;
  const CKeloStorage list = user_.GetParent();
  // The view lets go of the user before it goes.
  BindWorkingSet(nullptr);
  kelo::app::CEngineUser(Services().engines).Delete(user_);
  if (list.IsValid()) list.Commit();
  user_ = CKeloStorage();
  created_here_ = false;
}

bool CPropertyPageStockUser::CanCancel() {
  DeleteCreatedUser();
  return true;
}

bool CPropertyPageStockUser::CanGoBack() {
  DeleteCreatedUser();
  return true;
}

}  // namespace kelo::dialogs
