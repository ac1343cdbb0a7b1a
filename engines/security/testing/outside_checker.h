// OutsideChecker: the checks that tools outside the program make of what a
// signing installation leaves behind, for tests that prove a release holds
// without trusting the program's own code: openssl over the certificates
// (read as stored, never through the security engine) and over a record's
// signature with the digest that record_digest.py recomputes; pdfsig over a
// signed PDF, trusting only the installation's issuer.
//
// Every file it writes (PEM and DER copies, the dumped tree, the digest,
// pdfsig's certificate database) goes into the folder given, which the
// caller owns and removes. Needs openssl, python3 and pdfsig with
// certutil on the PATH.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::security::fixtures {

// Changes one bit in the middle of the first non-empty stream of the tree
// outside its signatory: device data that the signature covers. False
// when there is none or it cannot be written.
bool ChangeADataByte(const kelo::corelib::CKeloStorage& record);

class OutsideChecker {
 public:
  explicit OutsideChecker(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // A DER certificate as PEM in the folder (empty on failure, which the
  // test is told of).
  std::filesystem::path Pem(const std::string& name, std::span<const BYTE> encoded);
  // The issuer as the installation keeps it, from issuer.cer in the
  // installation's folder only.
  std::filesystem::path IssuerPem(const std::filesystem::path& installation);
  // The certificate of a company or a user as its strong room holds it.
  std::filesystem::path OwnerPem(const std::string& name, const kelo::corelib::CKeloStorage& owner);
  // The certificate a record's signatory holds.
  std::filesystem::path SignerPem(const kelo::corelib::CKeloStorage& record);

  // openssl's verdict on `leaf` under `issuer`, with `intermediate` (when
  // not empty) as a certificate it may chain through.
  kelo::sys::testing::CommandResult VerifyChain(const std::filesystem::path& issuer,
                                                const std::filesystem::path& intermediate,
                                                const std::filesystem::path& leaf);
  // openssl's verdict on the record's signature over the digest the
  // independent script recomputes from the record as it is now.
  bool SignatureVerifies(const kelo::corelib::CKeloStorage& record, const std::filesystem::path& signer_pem);
  // A copy of the signed PDF with one byte of its signed part changed:
  // the first letter of `signed_text`, which comes before the signature's
  // contents. Empty (and the test told) without the text there.
  std::filesystem::path ChangedPdf(const std::filesystem::path& pdf, const std::string& signed_text);
  // pdfsig's report on the PDF, trusting the issuer only.
  std::string PdfSignatureReport(const std::filesystem::path& pdf, const std::filesystem::path& issuer_pem);

 private:
  std::filesystem::path folder_;
};

}  // namespace kelo::security::fixtures
