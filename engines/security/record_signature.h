// The signature of a record: its signatory ("Signatory") holds the
// signer's DER certificate (store "Certificate", stream "Certificate") and
// the signature (store "Signature", stream "Signature") over the record's
// digest (storage_digest.h). The signer hashes the digest once more with
// its certificate's hash and signs that hash (CCertificate::Sign).
//
// A signature counts only when its signer's certificate is the company's
// certificate or one the company's certificate issued, and the company's
// certificate was issued by a trusted issuer (the built-in authority): a
// record changed and signed again by any other key fails, and so does one
// signed under a company certificate anybody could have made. The validity
// periods do not enter: a signature made while a certificate was valid
// stays good after it expired.
#pragma once

#include <optional>

#include "platform/crypto/certificate/certificate.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/security/trusted_issuers.h"

namespace kelo::security {

struct SignatureCheck {
  bool valid = false;
  int version = 0;  // the digest version that verified; 0 when none did
};

// Signs the record with the newest digest and writes its signatory; false
// when the certificate has no key or a write fails.
bool SignRecord(const kelo::corelib::CKeloStorage& record, const kelo::crypto::CCertificate& signer);

// Checks the record's signature up to the trusted issuers through the
// company's certificate, trying the digest versions from the newest down.
SignatureCheck CheckRecordSignature(const kelo::corelib::CKeloStorage& record, const kelo::crypto::CCertificate& company,
                                    const CTrustedIssuers& issuers);

// The signer certificate stored in the record; none when missing.
std::optional<kelo::crypto::CCertificate> ReadSignatoryCertificate(const kelo::corelib::CKeloStorage& record);

}  // namespace kelo::security
