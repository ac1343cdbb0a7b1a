#include "frame/app_windows/outputs/printer_user.h"

#include "frame/app/wrappers/engine_security.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_backups.h"

namespace kelo::app {

using kelo::store::CKeloStoreFileEvidenceOfTraining;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

void CPrinterUser::AddUser(const CKeloStorage& user) {
  if (user.IsValid()) users_.push_back(user);
}

bool CPrinterUser::OnPreparePrinting(wxWindow* owner, PrintInfo& info) {
  wxPrintDialogData& data = info.dialog_data;
  data.EnableSelection(false);
  data.EnablePageNumbers(false);
  data.EnablePrintToFile(false);
  data.SetAllPages(true);
  if (!CPrinterStorage::OnPreparePrinting(owner, info)) return false;
  // The sheets are laid out upright whatever the printer's default.
  data.GetPrintData().SetOrientation(wxPORTRAIT);
  return true;
}

CKeloStorage CPrinterUser::GetStorage(ULONG index) {
  if (index >= users_.size()) return CKeloStorage();
  return BuildEvidenceOfTraining(users_[index]);
}

void CPrinterUser::OnPageDone(HRESULT result, PrintInfo& info) {
  if (result == S_OK) {
    CPrinterStorage::OnPageDone(result, info);
    return;
  }
  SetIndex(GetIndex() + 1);
  if (GetIndex() < users_.size()) {
    CPrinterStorage::OnPageDone(S_OK, info);
    SetPending();
  } else {
    CPrinterStorage::OnPageDone(E_FAIL, info);
  }
}

CKeloStorage BuildEvidenceOfTraining(const CKeloStorage& user) {
  if (!user.IsValid()) return CKeloStorage();
  CManagedObjectPtr<CKeloStoreFileEvidenceOfTraining> evidence = CKeloStoreFileEvidenceOfTraining::Create();
  if (!evidence || !evidence->AddCopy(user)) return CKeloStorage();
  // The certificate data is a part of the sheet only where the security
  // engine can give it: without it the sheet shows the user and company.
  static_cast<void>(CEngineSecurity().AddCertificateData(user, evidence->GetStorage()));
  CEngineUser users;
  CKeloStorage company;
  if (users.GetCompany(company) && company.IsValid()) static_cast<void>(evidence->AddCopy(company));
  return evidence->GetStorage();
}

}  // namespace kelo::app
