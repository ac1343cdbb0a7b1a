/*
 * Makes a detached CMS signature over data that arrives in pieces. Open checks the key against the
 * signer's certificate, prepares the message and starts a digesting BIO chain. Update feeds that
 * chain and, on the final call, signs and encodes the message, which GetContent then copies out.
 * The finished_ and failed_ flags keep this order: Update refuses more data after the final call
 * or a failure, and GetContent answers only after a successful finish.
 */
#include "platform/crypto/capi/signed_message_encoder.h"

#include "platform/crypto/capi/algorithms.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/openssl_types.h"

namespace kelo::crypto {

struct SignedMessageEncoder::State {
  CmsPtr message;
  BIO* data = nullptr;  // the digesting chain; freed once signed
  RsaKeyPtr key;
  std::vector<BYTE> content;

  // Serves an encoder dropped before its final Update; null is accepted. The body runs before the
  // members are destroyed, so the chain goes while the message still exists.
  ~State() { BIO_free_all(data); }
};

HRESULT SignedMessageEncoder::Open(const CertContext& signer, RsaKeyPtr key, ALG_ID hash,
                                   std::span<const CertPtr> certificates,
                                   std::unique_ptr<SignedMessageEncoder>* encoder) {
  encoder->reset();
  if (!IsSigningHash(hash)) return NTE_BAD_ALGID;
  if (!key || !key->has_private_key() || !signer.public_key() || !key->SamePublicKey(*signer.public_key()))
    return NTE_BAD_KEY;
  if (key->bits() < kMinimumSigningKeyBits) return NTE_BAD_LEN;
  auto made = std::make_unique<SignedMessageEncoder>(kelo::PassKey<SignedMessageEncoder>());
  made->state_ = std::make_unique<State>();
  State& state = *made->state_;
  state.key = std::move(key);
  MdPtr md(EVP_MD_fetch(nullptr, std::string(DigestName(hash)).c_str(), nullptr));
  // CMS_PARTIAL keeps the message open for the signer, the certificates and the later data;
  // CMS_BINARY leaves line endings as they are.
  state.message.reset(CMS_sign(nullptr, nullptr, nullptr, nullptr, CMS_PARTIAL | CMS_DETACHED | CMS_BINARY));
  // Without attributes the signature covers the digest of the data directly. CMS_NOCERTS means
  // that the signer's certificate is included only if the caller lists it.
  if (!md || !state.message ||
      !CMS_add1_signer(state.message.get(), signer.x509(), state.key->evp(), md.get(),
                       CMS_NOATTR | CMS_NOCERTS | CMS_BINARY | CMS_PARTIAL))
    return NTE_FAIL;
  // Remembers what went in, so that a certificate listed twice is added once.
  std::vector<const CertContext*> added;
  for (const CertPtr& certificate : certificates) {
    if (!certificate) continue;
    bool seen = false;
    for (const CertContext* other : added) seen = seen || other->SameAs(*certificate);
    if (seen) continue;
    if (CMS_add1_cert(state.message.get(), certificate->x509()) != 1) return NTE_FAIL;
    added.push_back(certificate.get());
  }
  if (CMS_set_detached(state.message.get(), 1) != 1) return NTE_FAIL;
  // Before signing, the message holds everything but the signature, which
  // is as long as the modulus; a few bytes more cover longer length fields.
  const int unsigned_size = i2d_CMS_ContentInfo(state.message.get(), nullptr);
  // For a 2048-bit key this adds 256 + 16 = 272 bytes; 0 stands for a size that could not be
  // found.
  made->expected_size_ = unsigned_size > 0 ? static_cast<DWORD>(unsigned_size + (state.key->bits() + 7) / 8 + 16) : 0;
  state.data = CMS_dataInit(state.message.get(), nullptr);
  if (!state.data) return NTE_FAIL;
  ClearOpenSslErrors();
  *encoder = std::move(made);
  return S_OK;
}

SignedMessageEncoder::SignedMessageEncoder(kelo::PassKey<SignedMessageEncoder>) {}

SignedMessageEncoder::~SignedMessageEncoder() = default;

HRESULT SignedMessageEncoder::Update(std::span<const BYTE> data, bool final) {
  if (finished_ || failed_) return NTE_BAD_HASH_STATE;
  State& state = *state_;
  while (!data.empty()) {
    // BIO_write takes an int, so longer data goes in pieces of at most 1 GiB.
    const int piece = static_cast<int>(std::min<std::size_t>(data.size(), 1 << 30));
    if (BIO_write(state.data, data.data(), piece) != piece) {
      failed_ = true;
      return NTE_FAIL;
    }
    data = data.subspan(static_cast<std::size_t>(piece));
  }
  if (!final) return S_OK;
  // Set before the signing, so that a failed attempt cannot be repeated on a chain that is already
  // freed.
  finished_ = true;
  (void)BIO_flush(state.data);
  const bool signed_ok = CMS_dataFinal(state.message.get(), state.data) == 1;
  BIO_free_all(state.data);
  state.data = nullptr;
  if (signed_ok) state.content = ToDer(state.message.get(), i2d_CMS_ContentInfo);
  // The content is empty after a failed signing and after a failed encoding, so one test covers
  // both.
  if (state.content.empty()) {
    failed_ = true;
    return NTE_FAIL;
  }
  return S_OK;
}

HRESULT SignedMessageEncoder::GetContent(std::vector<BYTE>* content) const {
  if (!finished_ || failed_) return NTE_BAD_HASH_STATE;
  *content = state_->content;
  return S_OK;
}

}  // namespace kelo::crypto
