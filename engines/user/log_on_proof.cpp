/*
 * Ties a log-on object to a person of the user file in two steps. PersonOfLogOn turns the storage
 * the object names into the file's own node, and IsLogOnProven takes that result, loads the
 * certificate stored for it and has the object sign random bytes. The object supplies only a kind,
 * a name and a signature; what these are checked against comes from the file. A failed step yields
 * nobody or false.
 */
#include "engines/user/log_on_proof.h"

#include <optional>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/capi/crypt_provider.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "engines/user/stored_certificate.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

using kelo::store::CKeloStoreFileUsers;
using kelo::storage::sofNone;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUsers;
namespace {

using kelo::crypto::CCertificate;

constexpr DWORD kChallengeBytes = 32;

// The bytes are drawn anew for each check, so a signature made for an earlier challenge does not
// fit a later one.
std::optional<std::vector<BYTE>> NewChallenge() {
  kelo::crypto::ProviderPtr provider;
  // CRYPT_VERIFYCONTEXT opens the provider without a stored key container, which is enough for
  // random numbers.
  if (FAILED(kelo::crypto::CryptProvider::Acquire("", "", kelo::crypto::PROV_RSA_FULL,
                                                  kelo::crypto::CRYPT_VERIFYCONTEXT, &provider)) ||
      !provider)
    return std::nullopt;
  std::vector<BYTE> challenge(kChallengeBytes);
  if (FAILED(provider->GenRandom(challenge))) return std::nullopt;
  return challenge;
}

// Both contexts must exist before they are dereferenced; the issuer's public key then verifies the
// signature on the encoded certificate.
bool IsIssuedBy(const CCertificate& certificate, const CCertificate& issuer) {
  return certificate.GetCertContext() && issuer.GetCertContext() &&
         CCertificate::VerifyCertificateSignature(certificate.GetCertContext()->encoded(),
                                                  issuer.GetCertContext()->info().public_key_info);
}

}  // namespace

LogOnPerson PersonOfLogOn(IUserLogOn* logOn, CKeloStoreFileUsers& file) {
  LogOnPerson person;
  CComPtr<IDispatch> named;
  if (logOn == nullptr || FAILED(logOn->GetLogOnStorage(&named)) || !named) return person;
  const CKeloStorage storage(named.Get());
  if (CKeloStoreUser::IsKindOf(storage)) {
    CManagedObjectPtr<CKeloStoreUsers> users = file.GetUsers(false, false);
    const CString name = storage.GetName();
    // Only the name is taken over: a storage named "u1" leads to the node "u1" of the file's list,
    // whatever else that storage contains. The node found must itself be a user.
    const CKeloStorage node =
        users && !name.IsEmpty() ? users->GetStorage().GetStorage(name, sofNone) : CKeloStorage();
    if (CKeloStoreUser::IsKindOf(node)) person = {SessionOwner::kUser, node};
  } else if (CKeloStoreCompany::IsKindOf(storage)) {
    if (CManagedObjectPtr<CKeloStoreCompany> company = file.GetCompany(false, false))
      person = {SessionOwner::kCompany, company->GetStorage()};
  }
  return person;
}

bool IsLogOnProven(IUserLogOn* logOn, CKeloStoreFileUsers& file, const LogOnPerson& person) {
  if (logOn == nullptr || person.owner == SessionOwner::kNobody) return false;
  // The company is needed in both cases, as the person itself or as the issuer of the user's
  // certificate.
  CManagedObjectPtr<CKeloStoreCompany> company = file.GetCompany(false, false);
  if (!company) return false;
  std::optional<CCertificate> certificate;
  if (person.owner == SessionOwner::kCompany) {
    certificate = StoredCertificate(*company);
  } else {
    CKeloStoreUser user(person.node);
    certificate = StoredCertificate(user);
    const std::optional<CCertificate> issuer = StoredCertificate(*company);
    if (!certificate || !issuer || !IsIssuedBy(*certificate, *issuer)) return false;
  }
  if (!certificate) return false;

  // The object is asked to sign only after the stored certificate has been found and, for a user,
  // matched to the company.
  const std::optional<std::vector<BYTE>> challenge = NewChallenge();
  CComVariant challengeValue;
  if (!challenge ||
      !CComSafeArrayExt::FromBytes(&challengeValue, challenge->data(), static_cast<ULONG>(challenge->size())))
    return false;
  CComVariant signature;
  if (FAILED(logOn->SignChallenge(challengeValue, &signature))) return false;
  const std::optional<std::vector<BYTE>> signatureBytes = kelo::crypto::BytesOfVariant(signature);
  if (!signatureBytes || signatureBytes->empty()) return false;
  // The hash is computed from the local bytes, not from the variant that was handed to the object.
  return certificate->VerifySignature(certificate->ComputeHash(*challenge), *signatureBytes);
}

}  // namespace kelo::user
