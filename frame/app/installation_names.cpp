/*
 * Asks the user engine anew for the company or the product object and passes the name found
 * through one filter; a missing link in that chain ends in an empty string, not an error.
 */
#include "frame/app/installation_names.h"

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_product.h"
#include "store/kelo_store_users.h"

namespace kelo::app {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreProduct;
using kelo::user::IEngineUser;

namespace {

// Replaces instead of dropping, byte by byte, so the length stays: "A.B/C 1" becomes "A_B_C_1",
// and a character of two bytes becomes two underscores. Different names can therefore meet in one
// result.
CString FileNamePart(const CString& name) {
  CString part;
  for (int i = 0; i < name.GetLength(); ++i) {
    const char c = name[i];
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_';
    part += plain ? c : '_';
  }
  return part;
}

}  // namespace

CString InstallationIdentifier(const CEngineServices& engines) {
  CComPtr<IEngineUser> users = engines.User();
  CComPtr<IDispatch> company;
  if (!users || FAILED(users->GetCompany(&company)) || !company) return CString();
  return FileNamePart(CKeloStoreCompany(CKeloStorage(company.Get())).GetName());
}

CString InstallationName(const CEngineServices& engines) {
  CManagedObjectPtr<CKeloStoreProduct> product = CEngineUser(engines).GetProductObject();
  return product ? FileNamePart(product->GetInstallationName()) : CString();
}

}  // namespace kelo::app
