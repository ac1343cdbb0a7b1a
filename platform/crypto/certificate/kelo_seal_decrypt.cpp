#include "platform/crypto/certificate/kelo_seal_decrypt.h"

namespace kelo::crypto {

int CKeloSealDecrypt::Decrypt(std::span<const BYTE> data) {
  output_.reset();
  if (data.empty()) return kSealNoInput;
  output_ = std::make_shared<std::vector<BYTE>>();
  output_->reserve(data.size());
  return UnsealAll(data);
}

void CKeloSealDecrypt::WriteDecrypted(std::span<const BYTE> data) {
  if (!output_) output_ = std::make_shared<std::vector<BYTE>>();
  output_->insert(output_->end(), data.begin(), data.end());
}

}  // namespace kelo::crypto
