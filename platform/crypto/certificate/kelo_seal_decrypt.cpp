/*
 * Unseals a block into a shared buffer and, when that fails, tries the older pairs one by one,
 * each in a fresh object. UnsealAll hands over the plain data through WriteDecrypted, which
 * appends it to the output. The objects made for the retries have try_former_ false, so the
 * recursion stops after one level.
 */
#include "platform/crypto/certificate/kelo_seal_decrypt.h"

#include <optional>
#include <vector>

namespace kelo::crypto {

int CKeloSealDecrypt::Decrypt(std::span<const BYTE> data) {
  output_.reset();
  former_key_opened_ = false;
  if (data.empty()) return kSealNoInput;
  output_ = std::make_shared<std::vector<BYTE>>();
  output_->reserve(data.size());
  const int code = UnsealAll(data);
  if (code == kSealSuccess || !try_former_) return code;
  // The chaining of this object has moved on: each further try needs an
  // object of its own.
  std::vector<SealKeyPair> earlier;
  // Passing false only reads the own key; a failed unsealing must not leave a newly made one
  // behind.
  if (HasSiteSealKey()) {
    if (std::optional<SealKeyPair> own = InstallationSealKey(false)) earlier.push_back(*own);
  }
  earlier.push_back(FormerSealKey());
  for (const SealKeyPair& pair : earlier) {
    CKeloSealDecrypt other(pair);
    if (other.Decrypt(data) != kSealSuccess) continue;
    output_ = other.output_;
    former_key_opened_ = true;
    return kSealSuccess;
  }
  // The caller gets the code of the first pass, not that of a retry.
  return code;
}

void CKeloSealDecrypt::WriteDecrypted(std::span<const BYTE> data) {
  if (!output_) output_ = std::make_shared<std::vector<BYTE>>();
  output_->insert(output_->end(), data.begin(), data.end());
}

}  // namespace kelo::crypto
