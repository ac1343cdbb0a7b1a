/*
 * Serves the caption and format texts of the certificate store and the password form from one
 * constant table, and puts the object that serves them in place as the module's store manager.
 * GetTable lends out a pointer into a function-local static, so callers neither free it nor see it
 * change between calls. InstallSecurityStoreManager has to run before the module's store manager
 * can answer with these rows.
 */
#include "engines/security/store_manager_security_engine.h"

#include <array>

#include "engines/security/security_ids.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"

namespace kelo::security {

using kelo::store::CKeloStoreFilePassWord;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreCertificate;
using kelo::store::KeloStoreManagerEntry;
using kelo::store::STORE_TEXT_CAPTION;

bool CKeloStoreManagerSecurityEngine::GetTable(const KeloStoreManagerEntry** entries, int* count) {
  if (entries == nullptr || count == nullptr) return false;
  // The class texts come from the store classes, so the table is made on
  // first use and never changes afterwards.
  static const std::array<KeloStoreManagerEntry, 9> table = [] {
    const LPCSTR certificate = CKeloStoreCertificate::GetClassId();
    const LPCSTR form = CKeloStoreFilePassWord::GetClassId();
    // The size is written out by hand. With a row too many this does not compile, but with one too
    // few the last entry would be blank and still be counted, so change the 9 together with the
    // rows. STATE has two rows, told apart only by the kind of text.
    return std::array<KeloStoreManagerEntry, 9>{{
        {certificate, CKeloStoreCertificate::CAPTION, STORE_TEXT_CAPTION, IDS_CERTIFICATE_CAPTION},
        {certificate, CKeloStoreCertificate::STATE, STORE_TEXT_CAPTION, IDS_STATE_CAPTION},
        {certificate, CKeloStoreCertificate::STATE, STORE_TEXT_FORMAT, IDS_CERTIFICATE_STATES},
        {form, CKeloStoreFilePassWord::CAPTION, STORE_TEXT_CAPTION, IDS_PASSWORD_FORM_CAPTION},
        {form, CKeloStoreFilePassWord::USER_NAME, STORE_TEXT_CAPTION, IDS_NAME_CAPTION},
        {form, CKeloStoreFilePassWord::PASSWORD, STORE_TEXT_CAPTION, IDS_PASSWORD_CAPTION},
        {form, CKeloStoreFilePassWord::REPETITION, STORE_TEXT_CAPTION, IDS_REPETITION_CAPTION},
        {form, CKeloStoreFilePassWord::NEW_PASSWORD, STORE_TEXT_CAPTION, IDS_NEW_PASSWORD_CAPTION},
        {form, CKeloStoreFilePassWord::TEMPORARY_PASSWORD_CAPTION, STORE_TEXT_CAPTION,
         IDS_TEMPORARY_PASSWORD_CAPTION},
    }};
  }();
  *entries = table.data();
  *count = static_cast<int>(table.size());
  return true;
}

bool InstallSecurityStoreManager() {
  // A manager already in place counts as success, whichever class it has, so a repeated call
  // neither replaces it nor makes a second one.
  if (kelo::store::GetModuleStoreManager() != nullptr) return true;
  return kelo::store::InstallModuleStoreManager(MakeManaged<CKeloStoreManagerSecurityEngine>());
}

}  // namespace kelo::security
