/*
 * Gets certificate serials as text from two sources: the certificate stored with the company,
 * which is decoded here, and the installation's setting, which is passed on as it was read.
 * Neither function reports an error; for the company's serial an empty string stands for every
 * failure on the way.
 */
#include "frame/dialogs/users/company_serial.h"

#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/profile_settings.h"
#include "frame/app/wrappers/engine_user.h"
#include "platform/crypto/certificate/certificate.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_stream.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreStream;
using kelo::store::CKeloStoreStrongRoom;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

CString GetCompanySerial(bool issuer) {
  kelo::app::CEngineUser users;
  CKeloStorage storage;
  if (!users.GetCompany(storage)) return CString();
  CKeloStoreCompany company(storage);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  // Each step is taken only if the one before gave an object, so a missing link anywhere in the
  // chain ends as a null stream and needs just the one test below.
  CManagedObjectPtr<CKeloStoreCertificate> section = room ? room->GetCertificate(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreStream> stream = section ? section->GetStream(false, false) : nullptr;
  std::vector<BYTE> bytes;
  ULONG size = 0;
  if (!stream || !stream->ReadAll(bytes, size) || size == 0) return CString();
  // The buffer is brought to exactly the length ReadAll reported, since the decoder takes its
  // input's length from the vector.
  bytes.resize(size);
  kelo::crypto::CCertificate certificate;
  if (!certificate.CreateFromEncoded(bytes)) return CString();
  return CString(certificate.GetProperty(issuer ? 1 : 0).c_str());
}

CString GetInstallationIssuerSerial(const kelo::app::IUserAdministrationHost& administration) {
  const CString serial =
      kelo::app::CProfileSettings::ReadMachineString(HKEY_LOCAL_MACHINE, "Certificates", "Serial", "");
  // The machine's setting wins; the host is asked only when it reads as empty.
  if (!serial.IsEmpty()) return serial;
  return administration.GetDefaultCertificate();
}

}  // namespace kelo::dialogs
