// The signing people of the tests as files: a test authority that stands in
// for the built-in issuers, a company it issued and a user the company
// issued, each a certificate (".cer") with its private key (".key", sealed
// with a single password round under kKeyFilePassPhrase, so that it opens
// at once: test keys only), and the company's and the user's key sealed
// under their passwords (".sealed") as a strong room keeps it, in the same
// form with kKeyFileRounds: the engines read the rounds from the blob, and
// each of the many log-ons of the tests would otherwise spend the full
// rounds a real key is sealed with (seconds under the sanitizers).
// Making them takes a while under the sanitizers, so the build makes them
// once (make_signing_people.cpp) into a folder of the build tree, and the
// tests' fixtures read them (security_test_keys.h).
#pragma once

#include <vector>

#include "platform/crypto/capi/key_blob.h"
#include "platform/crypto/certificate/certificate.h"

namespace kelo::security::fixtures {

inline constexpr char kCompanyPassword[] = "Soci\xE9t\xE9-2026";
inline constexpr char kUserPassword[] = "Doe-John-42";
inline constexpr char kKeyFilePassPhrase[] = "test keys";
inline constexpr int kKeyFileRounds = 1;

// The people in the order they are made; each but the first is issued by
// the one before it.
struct SigningPerson {
  const char* file;     // the files' name without extension
  const char* subject;
  bool ca;
  const char* password;  // null: no sealed key is kept
};
inline constexpr SigningPerson kSigningPeople[] = {
    {"authority", "CN=\"Test Authority\"", true, nullptr},
    {"company", "O=Cabinet Test", true, kCompanyPassword},
    {"user", "CN=\"Doe John\"", false, kUserPassword},
};

// The certificate's private key sealed under the password with
// kKeyFileRounds; empty when it has no key or the sealing fails.
inline std::vector<BYTE> SealedQuickly(const kelo::crypto::CCertificate& certificate, const char* password) {
  kelo::crypto::RsaKeyPtr key = certificate.GetPrivateKey();
  std::vector<BYTE> blob;
  if (!key || FAILED(kelo::crypto::SealPrivateKey(*key, password, &blob, kKeyFileRounds))) return {};
  return blob;
}

// Written last, once every other file is in place.
inline constexpr char kSigningPeopleMade[] = "made";

}  // namespace kelo::security::fixtures
