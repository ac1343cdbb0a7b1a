// Surveillance mode as a site gets it, for the window tests: the company's
// certificate in its strong room and a period from yesterday to tomorrow,
// signed with the company's key by the user engine's own writer.
#pragma once

#include <ctime>
#include <vector>

#include "platform/crypto/certificate/certificate.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/user/surveillance_period.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_stream.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs::testing {

// `key` holds the company's key; false when a part cannot be written.
inline bool PutCompanyCertificate(const kelo::corelib::CKeloStorage& company, const kelo::crypto::CCertificate& key) {
  kelo::store::CKeloStoreCompany store(company);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStrongRoom> room = store.GetStrongRoom(true, false);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreCertificate> section =
      room ? room->GetCertificate(true, false) : nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStream> stream = section ? section->GetStream(true, false) : nullptr;
  if (!stream || !key.GetCertContext()) return false;
  stream->Clear();
  const auto encoded = key.GetCertContext()->encoded();
  return stream->Write(encoded.data(), static_cast<ULONG>(encoded.size()));
}

inline bool SignPeriodAroundToday(const kelo::corelib::CKeloStorage& user_file, const kelo::crypto::CCertificate& key) {
  constexpr std::time_t kDay = 24 * 60 * 60;
  const std::time_t now = std::time(nullptr);
  kelo::store::CKeloStoreFileUsers file(user_file);
  return kelo::user::WriteSurveillancePeriod(file, kelo::user::LocalDayText(now - kDay),
                                             kelo::user::LocalDayText(now + kDay), key);
}

}  // namespace kelo::dialogs::testing
