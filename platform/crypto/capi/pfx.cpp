/*
 * Turns PFX bytes into certificates paired with their private keys, and writes such files.
 * ImportPfx limits the sizes, switches the thread to the legacy context, parses the bytes and
 * gives them to a PfxReader made for that one call. The reader verifies the integrity check first,
 * then collects certificates and keys from the safes, and pairs them at the end. Round counts
 * named by the file are checked before the password work they ask for is done.
 */
#include "platform/crypto/capi/pfx.h"

#include <openssl/pkcs7.h>

#include "platform/base/winerror.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/key_blob.h"
#include "platform/crypto/capi/legacy_library_context.h"
#include "platform/crypto/capi/openssl_types.h"
#include "platform/text/code_page.h"

namespace kelo::crypto {
namespace {

const HRESULT kInvalidPassword = HRESULT_FROM_WIN32(ERROR_INVALID_PASSWORD);

struct BagsDeleter {
  void operator()(STACK_OF(PKCS12_SAFEBAG) * bags) const { sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free); }
};
struct SafesDeleter {
  void operator()(STACK_OF(PKCS7) * safes) const { sk_PKCS7_pop_free(safes, PKCS7_free); }
};
struct CertsDeleter {
  void operator()(STACK_OF(X509) * certs) const { sk_X509_pop_free(certs, X509_free); }
};
using BagsPtr = std::unique_ptr<STACK_OF(PKCS12_SAFEBAG), BagsDeleter>;

// Called before a derivation runs, so that the file cannot choose how long it takes. A count of
// zero or less is refused too.
bool RoundsAcceptable(const X509_ALGOR* algorithm) {
  const long rounds = PasswordRoundsOf(algorithm);
  if (rounds > 0 && rounds <= kMaxKeyBlobIterations) return true;
  Trace("PFX refused: %ld password rounds\n", rounds);
  return false;
}

// The password as PKCS #12 takes it; an empty one is tried both as an
// empty text and as none, as the files of other systems differ there.
struct Password {
  std::string utf8;
  bool none = false;  // the file was made without a password
  // The two give different keys: in the PKCS #12 derivation an empty text still contributes its
  // two-byte terminator, while no password contributes nothing.
  const char* text() const { return none ? nullptr : utf8.c_str(); }
  int length() const { return static_cast<int>(utf8.size()); }
};

class PfxReader {
 public:
  PfxReader(PKCS12* pfx, Password password) : pfx_(pfx), password_(std::move(password)) {}

  HRESULT Read(std::vector<PfxEntry>* entries) {
    // This must come first, as it may set password_.none, which the decryptions below depend on.
    if (HRESULT hr = CheckMac(); FAILED(hr)) return hr;
    std::unique_ptr<STACK_OF(PKCS7), SafesDeleter> safes(PKCS12_unpack_authsafes(pfx_));
    if (!safes) return NTE_BAD_DATA;
    for (int i = 0; i < sk_PKCS7_num(safes.get()); ++i) {
      PKCS7* safe = sk_PKCS7_value(safes.get(), i);
      BagsPtr bags;
      const int type = OBJ_obj2nid(safe->type);
      if (type == NID_pkcs7_data) {
        bags.reset(PKCS12_unpack_p7data(safe));
      } else if (type == NID_pkcs7_encrypted) {
        // The type alone does not promise that the nested parts are present, and the round check
        // reads through them.
        if (!safe->d.encrypted || !safe->d.encrypted->enc_data ||
            !RoundsAcceptable(safe->d.encrypted->enc_data->algorithm))
          return NTE_BAD_DATA;
        bags.reset(PKCS12_unpack_p7encdata(safe, password_.text(), password_.length()));
        // In a file without an integrity check, this decryption can be the first test of the
        // password, so its failure is reported as a wrong one.
        if (!bags) return kInvalidPassword;
      } else {
        // A safe of another type is passed over, and the rest of the file is still read.
        continue;
      }
      if (!bags) return NTE_BAD_DATA;
      if (HRESULT hr = ReadBags(bags.get()); FAILED(hr)) return hr;
    }
    // Pairing waits until the safes are read, since a key may stand in another safe than its
    // certificate, before or after it. A key that matches no certificate is dropped.
    for (CertPtr& certificate : certificates_) {
      PfxEntry entry{std::move(certificate), nullptr};
      for (const RsaKeyPtr& key : keys_)
        if (entry.certificate->public_key() && key->SamePublicKey(*entry.certificate->public_key()))
          entry.private_key = key;
      entries->push_back(std::move(entry));
    }
    return S_OK;
  }

 private:
  HRESULT CheckMac() {
    if (!PKCS12_mac_present(pfx_)) return S_OK;
    const ASN1_INTEGER* rounds = nullptr;
    PKCS12_get0_mac(nullptr, nullptr, nullptr, &rounds, pfx_);
    // A count left out of the file means 1, the default in PKCS #12.
    const long count = rounds ? ASN1_INTEGER_get(rounds) : 1;
    if (count <= 0 || count > kMaxKeyBlobIterations) {
      Trace("PFX refused: %ld integrity rounds\n", count);
      return NTE_BAD_DATA;
    }
    if (PKCS12_verify_mac(pfx_, password_.text(), password_.length()) == 1) return S_OK;
    // The empty text has failed by now, so the same password is tried as none. The outcome is kept
    // in password_ for the safes and bags that follow.
    if (password_.utf8.empty() && PKCS12_verify_mac(pfx_, nullptr, 0) == 1) {
      password_.none = true;
      return S_OK;
    }
    return kInvalidPassword;
  }

  HRESULT ReadBags(const STACK_OF(PKCS12_SAFEBAG) * bags) {
    for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
      const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
      switch (PKCS12_SAFEBAG_get_nid(bag)) {
        case NID_certBag: {
          // Only X.509 certificates can become a CertContext; other kinds are passed over without
          // an error.
          if (PKCS12_SAFEBAG_get_bag_nid(bag) != NID_x509Certificate) break;
          X509Ptr x509(PKCS12_SAFEBAG_get1_cert(bag));
          CertPtr certificate;
          if (!x509 || FAILED(CertContext::FromEncoded(ToDer(x509.get(), i2d_X509), &certificate)))
            return NTE_BAD_DATA;
          certificates_.push_back(std::move(certificate));
          break;
        }
        case NID_keyBag: {
          const PKCS8_PRIV_KEY_INFO* info = PKCS12_SAFEBAG_get0_p8inf(bag);
          if (HRESULT hr = AddKey(info); FAILED(hr)) return hr;
          break;
        }
        case NID_pkcs8ShroudedKeyBag: {
          const X509_SIG* sealed = PKCS12_SAFEBAG_get0_pkcs8(bag);
          const X509_ALGOR* algorithm = nullptr;
          if (sealed) X509_SIG_get0(sealed, &algorithm, nullptr);
          if (!RoundsAcceptable(algorithm)) return NTE_BAD_DATA;
          Pkcs8Ptr info(PKCS12_decrypt_skey(bag, password_.text(), password_.length()));
          if (!info) return kInvalidPassword;
          if (HRESULT hr = AddKey(info.get()); FAILED(hr)) return hr;
          break;
        }
        default:
          break;
      }
    }
    return S_OK;
  }

  HRESULT AddKey(const PKCS8_PRIV_KEY_INFO* info) {
    if (!info) return NTE_BAD_DATA;
    // Adopt owns the new key from here on. It returns null for null, so a key that OpenSSL cannot
    // convert is passed over as well.
    RsaKeyPtr key = RsaKey::Adopt(EVP_PKCS82PKEY(info));
    // Keys of other kinds have no use here; they are passed over.
    if (key && key->has_private_key()) keys_.push_back(std::move(key));
    return S_OK;
  }

  // Borrowed: the caller keeps it alive until Read returns.
  PKCS12* pfx_;
  Password password_;
  std::vector<CertPtr> certificates_;
  std::vector<RsaKeyPtr> keys_;
};

}  // namespace

HRESULT ImportPfx(std::span<const BYTE> pfx, std::string_view password, std::vector<PfxEntry>* entries) {
  entries->clear();
  if (pfx.empty()) return NTE_BAD_DATA;
  if (pfx.size() > kMaxPfxSize || password.size() > kMaxPfxPasswordLength) return NTE_BAD_LEN;
  // Must stand before the parsing and decryption, whose PKCS #12 calls take no context and look up
  // their ciphers in the thread's default. Without the legacy provider nothing is swapped, and
  // files with current ciphers can still be read.
  ScopedLegacyDefault legacy;
  Pkcs12Ptr parsed = FromDer<Pkcs12Ptr>(pfx, d2i_PKCS12);
  HRESULT hr = parsed ? PfxReader(parsed.get(), Password{kelo::text::AnsiToUtf8(password), false}).Read(entries)
                      : NTE_BAD_DATA;
  if (FAILED(hr)) {
    entries->clear();
    KeepOpenSslReasons();
  }
  ClearOpenSslErrors();
  return hr;
}

HRESULT ExportPfx(const CertContext& certificate, const RsaKey& key, std::string_view password,
                  std::span<const CertPtr> others, std::vector<BYTE>* pfx) {
  pfx->clear();
  if (password.size() > kMaxPfxPasswordLength) return NTE_BAD_LEN;
  if (!key.has_private_key()) return NTE_NO_KEY;
  std::unique_ptr<STACK_OF(X509), CertsDeleter> chain(sk_X509_new_null());
  if (!chain) return E_OUTOFMEMORY;
  for (const CertPtr& other : others) {
    // The stack frees its certificates at the end, so each one gets a reference of its own first.
    // When the push fails, the stack does not hold that reference and it is given back by hand.
    if (!other || X509_up_ref(other->x509()) != 1) return E_INVALIDARG;
    if (!sk_X509_push(chain.get(), other->x509())) {
      X509_free(other->x509());
      return E_OUTOFMEMORY;
    }
  }
  const std::string utf8 = kelo::text::AnsiToUtf8(password);
  // The -1 leaves out the integrity check that this call would add by itself; PKCS12_set_mac below
  // adds one with SHA-256 instead.
  Pkcs12Ptr made(PKCS12_create_ex(utf8.c_str(), nullptr, key.evp(), certificate.x509(), chain.get(),
                                  NID_aes_256_cbc, NID_aes_256_cbc, kPfxIterations, -1, 0, nullptr, nullptr));
  // With a null salt of length 0, OpenSSL draws a random one.
  if (!made || PKCS12_set_mac(made.get(), utf8.c_str(), -1, nullptr, 0, kPfxIterations, EVP_sha256()) != 1)
    return NTE_FAIL;
  *pfx = ToDer(made.get(), i2d_PKCS12);
  return pfx->empty() ? NTE_FAIL : S_OK;
}

}  // namespace kelo::crypto
