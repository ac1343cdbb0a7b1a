// CCertificateShelf: the description of one certificate in a storage, the
// child "ShelfCertificate" that the printed sheets show. Its entries are
// consecutive properties from id 3: the certificate's display name as a
// title without value, then the start and the end of validity (in the
// engine's date format), the serial number, the SHA-1, MD5 and SHA-256
// fingerprints and the public key, each with the engine's caption.
//
// Hexadecimal texts read as the certificate viewers and openssl print them:
// the serial number most significant byte first, every value in byte pairs
// parted by blanks.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/crypto/certificate/certificate.h"

namespace kelo::security {

class CCertificateShelf {
 public:
  static constexpr char kStorageName[] = "ShelfCertificate";
  static constexpr char kClassId[] = "{698A80D3-0144-4B3D-9114-3F7A5C7DC747}";
  static constexpr ULONG kFirstEntry = 3;

  // Opens the target's child, or makes it; false when the target holds a
  // child of that name and another class (left as it is) or a property
  // cannot be written.
  static bool Write(const kelo::crypto::CCertificate& certificate, const kelo::corelib::CKeloStorage& target);
};

}  // namespace kelo::security
