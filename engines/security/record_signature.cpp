/*
 * Signs a record and checks that signature again later. Signing hashes the record's digest, signs
 * the hash and stores the encoded certificate and the signature in two streams under the
 * signatory. Checking reads both back, ties the signer to the company and the company to a trusted
 * issuer, and then recomputes the digest. Since the check digests a record that already holds its
 * signatory, StorageDigest must give the same bytes with and without it.
 */
#include "engines/security/record_signature.h"

#include <algorithm>
#include <vector>

#include "engines/security/certificate_states.h"
#include "engines/security/storage_digest.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_signatory.h"
#include "store/kelo_store_signature.h"
#include "store/kelo_store_stream.h"

namespace kelo::security {

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreSignatory;
using kelo::store::CKeloStoreSignature;
using kelo::store::CKeloStoreStream;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::crypto::CCertificate;

namespace {

constexpr char kSignatureStream[] = "Signature";

// Null when the section is missing or holds another class. A new section gets its class at once,
// because the IsKindOf test below would otherwise turn it down.
CManagedObjectPtr<CKeloStoreSignatory> SignatoryOf(const CKeloStorage& record, bool create) {
  CKeloStorage found = record.GetStorage(CKeloStoreSignatory::GetStorageName(), sofNone);
  if (!found.IsValid() && create) {
    found = record.CreateStorage(CKeloStoreSignatory::GetStorageName(), sofNone);
    if (found.IsValid()) found.SetClass(CKeloStoreSignatory::GetClassId());
  }
  if (!CKeloStoreSignatory::IsKindOf(found)) return nullptr;
  return MakeManaged<CKeloStoreSignatory>(found);
}

bool Replace(const CKeloStream& stream, const std::vector<BYTE>& bytes) {
  if (!stream.IsValid()) return false;
  // Emptied first so that a shorter value leaves no tail: 900 bytes written over 1000 would keep
  // 100 old ones. The size compared at the end catches a partial write.
  stream.SetSize(0);
  return stream.SeekToBegin() && stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())) &&
         stream.GetSize() == bytes.size();
}

std::optional<std::vector<BYTE>> ReadWhole(const CKeloStream& stream) {
  if (!stream.IsValid()) return std::nullopt;
  const ULONG size = stream.GetSize();
  std::vector<BYTE> bytes(size);
  ULONG read = 0;
  // An empty stream counts as missing, and a short read gives nothing rather than a cut-off value.
  if (size == 0 || !stream.Read(bytes.data(), size, 0, &read) || read != size) return std::nullopt;
  return bytes;
}

CKeloStream StreamNamed(const CKeloStorage& storage, const char* name, bool create) {
  CKeloStream stream = storage.GetStream(name, sofNone);
  if (!stream.IsValid() && create) stream = storage.CreateStream(name, sofNone);
  return stream;
}

std::optional<std::vector<BYTE>> ReadSignature(const CKeloStorage& record) {
  CManagedObjectPtr<CKeloStoreSignatory> signatory = SignatoryOf(record, false);
  CManagedObjectPtr<CKeloStoreSignature> signature = signatory ? signatory->GetSignature(false, false) : nullptr;
  if (!signature || !signature->HasNode()) return std::nullopt;
  return ReadWhole(StreamNamed(signature->GetStorage(), kSignatureStream, false));
}

bool IsSameCertificate(const CCertificate& one, const CCertificate& other) {
  if (!one.GetCertContext() || !other.GetCertContext()) return false;
  const auto a = one.GetCertContext()->encoded();
  const auto b = other.GetCertContext()->encoded();
  // Both ranges are given with their ends, so encodings of different length compare unequal
  // instead of being read past the end.
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

bool SignRecord(const CKeloStorage& record, const CCertificate& signer) {
  // The digest and the signature are finished before the signatory is created, so a certificate
  // that cannot sign leaves the record as it was.
  const std::vector<BYTE> digest = StorageDigest(record, &signer, kNewestDigestVersion);
  if (digest.empty() || !signer.GetCertContext()) return false;
  const std::vector<BYTE> signature = signer.Sign(signer.ComputeHash(digest));
  if (signature.empty()) return false;
  CManagedObjectPtr<CKeloStoreSignatory> signatory = SignatoryOf(record, true);
  CManagedObjectPtr<CKeloStoreCertificate> certificate = signatory ? signatory->GetCertificate(true, false) : nullptr;
  CManagedObjectPtr<CKeloStoreStream> certificate_stream = certificate ? certificate->GetStream(true, false) : nullptr;
  CManagedObjectPtr<CKeloStoreSignature> signature_store = signatory ? signatory->GetSignature(true, false) : nullptr;
  if (!certificate_stream || !signature_store || !signature_store->HasNode()) return false;
  const auto encoded = signer.GetCertContext()->encoded();
  return Replace(certificate_stream->GetStream(), std::vector<BYTE>(encoded.begin(), encoded.end())) &&
         Replace(StreamNamed(signature_store->GetStorage(), kSignatureStream, true), signature);
}

std::optional<CCertificate> ReadSignatoryCertificate(const CKeloStorage& record) {
  CManagedObjectPtr<CKeloStoreSignatory> signatory = SignatoryOf(record, false);
  CManagedObjectPtr<CKeloStoreCertificate> section = signatory ? signatory->GetCertificate(false, false) : nullptr;
  CManagedObjectPtr<CKeloStoreStream> stream = section ? section->GetStream(false, false) : nullptr;
  const std::optional<std::vector<BYTE>> bytes = stream ? ReadWhole(stream->GetStream()) : std::nullopt;
  CCertificate certificate;
  if (!bytes || !certificate.CreateFromEncoded(*bytes)) return std::nullopt;
  return certificate;
}

SignatureCheck CheckRecordSignature(const CKeloStorage& record, const CCertificate& company,
                                    const CTrustedIssuers& issuers) {
  const std::optional<CCertificate> signer = ReadSignatoryCertificate(record);
  const std::optional<std::vector<BYTE>> signature = ReadSignature(record);
  if (!signer || !signature) return {};
  // The signer's certificate comes from the record itself and proves nothing alone. The tests here
  // tie the company to a trusted issuer and the signer to the company before the signature is
  // looked at.
  const CCertificate* authority = issuers.IssuerOf(company);
  if (authority == nullptr || !CCertificateStates::IsIssuedBy(company, *authority)) return {};
  if (!IsSameCertificate(*signer, company) && !CCertificateStates::IsIssuedBy(*signer, company)) return {};
  // An older record fails under the newer versions first: one signed with version 1 goes down the
  // whole loop and returns {true, 1}. A version that yields no digest is skipped.
  for (int version = kNewestDigestVersion; version >= 1; --version) {
    const std::vector<BYTE> digest = StorageDigest(record, &*signer, version);
    if (!digest.empty() && signer->VerifySignature(signer->ComputeHash(digest), *signature))
      return {true, version};
  }
  return {};
}

}  // namespace kelo::security
