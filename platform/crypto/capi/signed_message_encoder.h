// A detached PKCS #7 signed message (CMS SignedData without its content)
// over data fed in pieces: one signer identified by issuer and serial
// number, no signed or unsigned attributes, and the given certificates.
// The data is hashed as it arrives and never kept.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/base/pass_key.h"
#include "platform/crypto/capi/cert_context.h"

namespace kelo::crypto {

class SignedMessageEncoder {
 public:
  // The hash must be SHA-256 (NTE_BAD_ALGID) and the key one of at least
  // 2048 bits that belongs to the signer's certificate (NTE_BAD_KEY).
  // Certificates equal to one before them are left out.
  static HRESULT Open(const CertContext& signer, RsaKeyPtr key, ALG_ID hash, std::span<const CertPtr> certificates,
                      std::unique_ptr<SignedMessageEncoder>* encoder);

  ~SignedMessageEncoder();
  SignedMessageEncoder(const SignedMessageEncoder&) = delete;
  SignedMessageEncoder& operator=(const SignedMessageEncoder&) = delete;

  // An upper bound of the encoded size, known before any data.
  DWORD ExpectedSize() const { return expected_size_; }
  // Feeds data; the final piece (which may be empty) signs the message.
  // After it, more data is refused (NTE_BAD_HASH_STATE).
  HRESULT Update(std::span<const BYTE> data, bool final);
  // The DER message, once the final piece was fed.
  HRESULT GetContent(std::vector<BYTE>* content) const;

  // Made only by the class's own factories, which hold the key.
  explicit SignedMessageEncoder(kelo::PassKey<SignedMessageEncoder>);

 private:
  struct State;
  std::unique_ptr<State> state_;
  DWORD expected_size_ = 0;
  bool finished_ = false;
  bool failed_ = false;
};

}  // namespace kelo::crypto
