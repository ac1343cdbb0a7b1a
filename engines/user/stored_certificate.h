// The certificate kept in a company's or a user's strong room in the user
// file: what the user engine checks a person's proofs against.
#pragma once

#include <optional>
#include <vector>

#include "platform/crypto/certificate/certificate.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_stream.h"

namespace kelo::user {

// None when a part is missing (nothing is created) or the bytes are no
// certificate.
template <class Owner>
std::optional<kelo::crypto::CCertificate> StoredCertificate(Owner& owner) {
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStrongRoom> room = owner.GetStrongRoom(false, false);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreCertificate> section =
      room ? room->GetCertificate(false, false) : nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStream> stream = section ? section->GetStream(false, false) : nullptr;
  std::vector<BYTE> bytes;
  ULONG size = 0;
  if (!stream || !stream->ReadAll(bytes, size)) return std::nullopt;
  kelo::crypto::CCertificate certificate;
  if (!certificate.CreateFromEncoded(bytes)) return std::nullopt;
  return certificate;
}

}  // namespace kelo::user
