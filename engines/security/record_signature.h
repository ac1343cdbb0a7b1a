// The signature of a record: its signatory ("Signatory") holds the
// signer's DER certificate (store "Certificate", stream "Certificate") and
// the signature (store "Signature", stream "Signature") over the record's
// digest (storage_digest.h). The signer hashes the digest once more with
// its certificate's hash and signs that hash (CCertificate::Sign).
//
// A signature counts only when its signer's certificate is the company's
// certificate or one the company's certificate issued: a record changed and
// signed again by any other key fails.
#pragma once

#include <optional>

#include "platform/crypto/certificate/certificate.h"
#include "corelib/storage_client/kelo_storage.h"

namespace kelo::security {

struct SignatureCheck {
  bool valid = false;
  int version = 0;  // the digest version that verified; 0 when none did
};

// Signs the record with the newest digest and writes its signatory; false
// when the certificate has no key or a write fails.
bool SignRecord(const CKeloStorage& record, const kelo::crypto::CCertificate& signer);

// Checks the record's signature against the company's certificate, trying
// the digest versions from the newest down.
SignatureCheck CheckRecordSignature(const CKeloStorage& record, const kelo::crypto::CCertificate& company);

// The signer certificate stored in the record; none when missing.
std::optional<kelo::crypto::CCertificate> ReadSignatoryCertificate(const CKeloStorage& record);

}  // namespace kelo::security
