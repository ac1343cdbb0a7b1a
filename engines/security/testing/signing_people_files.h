// The signing people of the tests as files: a test authority that stands in
// for the built-in issuers, a company it issued and a user the company
// issued, each a certificate (".cer") with its private key (".key", sealed
// with a single password round under kKeyFilePassPhrase, so that it opens
// at once: test keys only), and the company's and the user's key sealed
// under their passwords (".sealed") as a strong room keeps it.
// Making them takes a while under the sanitizers, so the build makes them
// once (make_signing_people.cpp) into a folder of the build tree, and the
// tests' fixtures read them (security_test_keys.h).
#pragma once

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

// Written last, once every other file is in place.
inline constexpr char kSigningPeopleMade[] = "made";

}  // namespace kelo::security::fixtures
