// CStrongRoomKeys: the certificate and the sealed private key kept in the
// strong room of a company or a user ("StrongRoom": its certificate store
// "Certificate" and key store "Key", each with a stream of its own name).
//
// Keys are sealed under the owner's password by the cryptography library
// (CCertificate::ExportKey). Nothing here keeps a password: each is passed
// in for the call and not copied.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/crypto/certificate/certificate.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"

namespace kelo::security {

class CStrongRoomKeys {
 public:
  virtual ~CStrongRoomKeys() = default;

  // The certificate of the strong room, without its key; none when a part
  // is missing (nothing is created) or the bytes are no certificate.
  static std::optional<kelo::crypto::CCertificate> ReadCertificate(kelo::store::CKeloStoreStrongRoom* room);
  // The certificate of a certificate store; none when missing or invalid.
  static std::optional<kelo::crypto::CCertificate> ReadCertificate(kelo::store::CKeloStoreCertificate& store);
  // The sealed key; none when missing or empty.
  static std::optional<std::vector<BYTE>> ReadKeyBlob(kelo::store::CKeloStoreStrongRoom* room);
  // The certificate of the strong room with its key opened by the password;
  // none when either is missing or the password does not open the key. A
  // key kept in an older form (a CryptoAPI blob, or a PFX file where the
  // key store marks it as one) is sealed again in the current form.
  static std::optional<kelo::crypto::CCertificate> OpenCertificate(kelo::store::CKeloStoreStrongRoom* room,
                                                                  std::string_view password);

  // Replaces the certificate stream and sets the serial texts (5 own,
  // 6 the issuer's); the certificate store is made when missing.
  static bool StoreCertificate(kelo::store::CKeloStoreStrongRoom* room, const kelo::crypto::CCertificate& certificate);
  // Seals the certificate's private key under the password into the key
  // store and stamps it with the current time (property 4). An empty
  // password is refused: a key is never left open.
  static bool StoreKey(kelo::store::CKeloStoreStrongRoom* room, const kelo::crypto::CCertificate& certificate,
                       std::string_view password);
  // Writes a key sealed beforehand (CCertificate::ExportKey) as StoreKey
  // writes the one it seals.
  static bool StoreKeyBlob(kelo::store::CKeloStoreStrongRoom* room, const std::vector<BYTE>& blob);
  // A new certificate with its key sealed under the password, in place of
  // what the strong room held: when a write fails the old certificate and
  // key are written back, so that the owner never ends up with a
  // certificate and a key that do not belong together.
  static bool Install(kelo::store::CKeloStoreStrongRoom* room, const kelo::crypto::CCertificate& certificate,
                      std::string_view password);
  // The format marker of the key store (property 5); 0 without one.
  static ULONG KeyFormat(kelo::store::CKeloStoreStrongRoom* room);

 private:
  static bool WriteBack(kelo::store::CKeloStoreStrongRoom* room, const std::optional<kelo::crypto::CCertificate>& certificate,
                        const std::optional<std::vector<BYTE>>& key);
};

}  // namespace kelo::security
