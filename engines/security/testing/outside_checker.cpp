/*
 * Takes certificates, signatures and PDF files out of an installation, writes them as plain files
 * into the checker's folder and lets command-line tools judge them. The Pem methods prepare the
 * certificates whose paths VerifyChain, SignatureVerifies and PdfSignatureReport then expect. File
 * names in the folder are fixed or come from the caller, so a later call can overwrite what an
 * earlier one left. Failures in preparing the input are reported to the running test, whereas a
 * tool's verdict is returned for the test to judge. ChangeADataByte and ChangedPdf supply altered
 * data for the cases where verification has to fail.
 */
#include "engines/security/testing/outside_checker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "engines/security/testing/record_tree_dump.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_signatory.h"
#include "store/kelo_store_stream.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreStream;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreSignatory;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::fixtures {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CKeloStream;
using kelo::corelib::CKeloStreamEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::sys::testing::CommandResult;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

namespace {

void WriteBytes(const fs::path& path, std::span<const BYTE> bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty result, which Pem reports as a missing certificate.
std::vector<BYTE> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes of a certificate section as the security engine wrote them.
std::vector<BYTE> CertificateBytes(CKeloStoreCertificate* section) {
  CManagedObjectPtr<CKeloStoreStream> stream = section ? section->GetStream(false, false) : nullptr;
  std::vector<BYTE> bytes;
  ULONG size = 0;
  if (!stream || !stream->ReadAll(bytes, size)) return {};
  bytes.resize(size);
  return bytes;
}

// The first non-empty stream of the tree outside its signatory.
CKeloStream FirstDataStream(const CKeloStorage& storage) {
  // The storage's own streams come before those of its children, and each child is searched to its
  // full depth before the next.
  CKeloStreamEnumerator streams(storage.GetStreamEnumerator());
  for (CKeloStream stream = streams.GetFirst(); stream.IsValid(); stream = streams.GetNext())
    if (stream.GetSize() > 0) return stream;
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    // The record's digest leaves the signatory out, so a byte changed there would not show in it.
    if (CKeloStoreSignatory::IsKindOf(child)) continue;
    if (CKeloStream found = FirstDataStream(child); found.IsValid()) return found;
  }
  return CKeloStream();
}

}  // namespace

bool ChangeADataByte(const CKeloStorage& record) {
  CKeloStream stream = FirstDataStream(record);
  std::vector<BYTE> bytes(stream.IsValid() ? stream.GetSize() : 0);
  if (bytes.empty() || !stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0)) return false;
  // Flipping the lowest bit changes the byte whatever its value: of 5 bytes the one at index 2 is
  // taken, and 0x41 becomes 0x40. A second call flips the same bit back.
  bytes[bytes.size() / 2] ^= 0x01;
  // Reading may have moved the position, so it is set back first. As many bytes are written as
  // were read, which keeps the stream's size.
  return stream.SeekToBegin() && stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()));
}

fs::path OutsideChecker::Pem(const std::string& name, std::span<const BYTE> encoded) {
  EXPECT_FALSE(encoded.empty()) << "no certificate for " << name;
  // EXPECT_FALSE only records the failure and lets the function go on, so the empty case has to be
  // left here explicitly.
  if (encoded.empty()) return {};
  const fs::path der = folder_ / (name + ".der"), pem = folder_ / (name + ".pem");
  WriteBytes(der, encoded);
  const CommandResult converted = RunCommand("openssl x509 -inform DER -in " + Quoted(der) + " -out " + Quoted(pem));
  EXPECT_EQ(converted.status, 0) << converted.output;
  return converted.status == 0 ? pem : fs::path();
}

fs::path OutsideChecker::IssuerPem(const fs::path& installation) {
  return Pem("issuer", ReadBytes(installation / "issuer.cer"));
}

fs::path OutsideChecker::OwnerPem(const std::string& name, const CKeloStorage& owner) {
  // Whatever is not a user is opened as a company. The false arguments keep the lookup from
  // creating stores in the data being checked.
  CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreUser::IsKindOf(owner)
                                                     ? CKeloStoreUser(owner).GetStrongRoom(false, false)
                                                     : CKeloStoreCompany(owner).GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreCertificate> section = room ? room->GetCertificate(false, false) : nullptr;
  return Pem(name, CertificateBytes(section.Get()));
}

fs::path OutsideChecker::SignerPem(const CKeloStorage& record) {
  CManagedObjectPtr<CKeloStoreSignatory> signatory = CKeloStoreRecord(record).GetSignatory(false, false);
  CManagedObjectPtr<CKeloStoreCertificate> section = signatory ? signatory->GetCertificate(false, false) : nullptr;
  // The name is fixed, so the next record's certificate replaces signer.pem in the same folder;
  // finish with one record before asking for another.
  return Pem("signer", CertificateBytes(section.Get()));
}

CommandResult OutsideChecker::VerifyChain(const fs::path& issuer, const fs::path& intermediate, const fs::path& leaf) {
  // A certificate given as untrusted may serve as a link in the chain but not as its end: the
  // chain must still lead to the issuer in the CAfile.
  const std::string untrusted = intermediate.empty() ? std::string() : " -untrusted " + Quoted(intermediate);
  return RunCommand("openssl verify -CAfile " + Quoted(issuer) + untrusted + " " + Quoted(leaf));
}

bool OutsideChecker::SignatureVerifies(const CKeloStorage& record, const fs::path& signer_pem) {
  // The temporary stream closes at the end of the statement, so the tree is completely on disk
  // before the script reads it.
  std::ofstream(folder_ / "tree.json") << DumpTree(record);
  WriteBytes(folder_ / "signature.bin", RecordSignatureBytes(record));
  const CommandResult digest = RunCommand("/usr/bin/python3 " + Quoted(RecordDigestScript()) + " " +
                                          Quoted(folder_ / "tree.json") + " " + Quoted(folder_ / "digest.bin"));
  EXPECT_EQ(digest.status, 0) << digest.output;
  // The dgst command hashes its input file itself, so the signature is checked over the SHA-256 of
  // the recomputed digest's bytes. The public key is extracted first because dgst takes a key, not
  // a certificate.
  const CommandResult verified =
      RunCommand("openssl x509 -in " + Quoted(signer_pem) + " -pubkey -noout > " + Quoted(folder_ / "signer.key.pem") +
                 " && openssl dgst -sha256 -verify " + Quoted(folder_ / "signer.key.pem") + " -signature " +
                 Quoted(folder_ / "signature.bin") + " " + Quoted(folder_ / "digest.bin"));
  // A signature that does not verify is an answer and not a test failure. The script's status
  // counts too, since a digest.bin from an earlier call could otherwise be the one verified.
  return digest.status == 0 && verified.status == 0;
}

fs::path OutsideChecker::ChangedPdf(const fs::path& pdf, const std::string& signed_text) {
  std::vector<BYTE> document = ReadBytes(pdf);
  const std::string text(document.begin(), document.end());
  // A text that is not found gives npos, the largest value, and so fails the comparison below.
  // With the contents at 5000, a match at 1200 is accepted, while one at 6000 or none at all is
  // refused.
  const std::size_t at = text.find(signed_text);
  EXPECT_LT(at, text.find("/Contents <")) << signed_text << " is not in the signed part of " << pdf;
  if (at >= text.find("/Contents <")) return {};
  // One letter replaces another, so the length and every byte offset in the PDF stay as they were.
  // N becomes M and anything else becomes N, so the byte is sure to differ.
  document[at] = document[at] == 'N' ? 'M' : 'N';
  const fs::path changed = folder_ / ("changed-" + pdf.filename().string());
  WriteBytes(changed, document);
  return changed;
}

std::string OutsideChecker::PdfSignatureReport(const fs::path& pdf, const fs::path& issuer_pem) {
  const fs::path nss = folder_ / "nss";
  const std::string db = "sql:" + nss.string();
  // The database is made once per folder and reused afterwards. An issuer passed in a later call
  // is not added, so use a checker with a fresh folder for each issuer.
  if (!fs::exists(nss)) {
    fs::create_directories(nss);
    const CommandResult made = RunCommand("certutil -N -d " + Quoted(db) + " --empty-password && certutil -A -n " +
                                          "issuer -t CT,C,C -d " + Quoted(db) + " -i " + Quoted(issuer_pem));
    EXPECT_EQ(made.status, 0) << made.output;
  }
  // Only the text is returned, not the exit status, so the caller has to look for the verdict in
  // the report.
  return RunCommand("pdfsig -nssdir " + Quoted(db) + " " + Quoted(pdf)).output;
}

}  // namespace kelo::security::fixtures
