// make_signing_people: writes the tests' signing people into a folder
// (signing_people_files.h), the mark "made" last.
//
//   make_signing_people <folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engines/security/testing/signing_people_files.h"
#include "platform/crypto/certificate/certificate.h"

namespace {

namespace fs = std::filesystem;
using kelo::crypto::CCertificate;
using kelo::security::fixtures::kSigningPeople;
using kelo::security::fixtures::kSigningPeopleMade;
using kelo::security::fixtures::SealedQuickly;

// Empty data counts as a failure even though the file has been created, so an encoding or sealing
// step that yields nothing stops the run.
bool WriteFile(const fs::path& path, std::span<const BYTE> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return out.good() && !bytes.empty();
}

// The old mark goes first and the new one comes last, so a run that stops halfway leaves no mark
// beside incomplete files.
bool Make(const fs::path& folder) {
  std::error_code ec;
  fs::remove(folder / kSigningPeopleMade, ec);
  fs::create_directories(folder, ec);
  if (ec) return false;
  std::vector<std::unique_ptr<CCertificate>> made;
  for (const auto& person : kSigningPeople) {
    auto certificate = std::make_unique<CCertificate>();
    // Each person is issued by the one before in kSigningPeople, and the first has no issuer. With
    // three entries A, B and C, A issues B and B issues C, so reordering the table changes the
    // chain.
    const CCertificate* issuer = made.empty() ? nullptr : made.back().get();
    if (!certificate->Create(person.subject, 0, issuer, person.ca)) return false;
    const fs::path base = folder / person.file;
    if (!WriteFile(base.string() + ".cer", certificate->GetCertContext()->encoded()) ||
        !WriteFile(base.string() + ".key", SealedQuickly(*certificate, kelo::security::fixtures::kKeyFilePassPhrase)))
      return false;
    // Only people with a password get a .sealed file; the .key file is written for everyone, under
    // the shared pass phrase.
    if (person.password && !WriteFile(base.string() + ".sealed", SealedQuickly(*certificate, person.password)))
      return false;
    made.push_back(std::move(certificate));
  }
  const BYTE mark[] = {'1', '\n'};
  return WriteFile(folder / kSigningPeopleMade, mark);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_signing_people <folder>\n");
    return 2;
  }
  // Exit status 1 means the making failed, 2 above means wrong usage.
  if (!Make(argv[1])) {
    std::fprintf(stderr, "make_signing_people: could not make the signing people in %s\n", argv[1]);
    return 1;
  }
  return 0;
}
