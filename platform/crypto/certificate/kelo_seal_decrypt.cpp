#include "platform/crypto/certificate/kelo_seal_decrypt.h"

namespace kelo::crypto {

int CKeloSealDecrypt::Decrypt(std::span<const BYTE> data) {
  output_.reset();
  former_key_opened_ = false;
  if (data.empty()) return kSealNoInput;
  output_ = std::make_shared<std::vector<BYTE>>();
  output_->reserve(data.size());
  const int code = UnsealAll(data);
  if (code == kSealSuccess || !try_former_) return code;
  // The chaining of this object has moved on: the second try needs one of
  // its own.
  CKeloSealDecrypt former(FormerSealKey());
  if (former.Decrypt(data) != kSealSuccess) return code;
  output_ = former.output_;
  former_key_opened_ = true;
  return kSealSuccess;
}

void CKeloSealDecrypt::WriteDecrypted(std::span<const BYTE> data) {
  if (!output_) output_ = std::make_shared<std::vector<BYTE>>();
  output_->insert(output_->end(), data.begin(), data.end());
}

}  // namespace kelo::crypto
