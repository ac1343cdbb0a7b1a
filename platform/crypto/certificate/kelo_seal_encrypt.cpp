/*
 * Seals data into a shared buffer that SealAll fills through WriteEncrypted.
 */
#include "platform/crypto/certificate/kelo_seal_encrypt.h"

#include "platform/sys/clock.h"

namespace kelo::crypto {

int CKeloSealEncrypt::Encrypt(std::span<const BYTE> data) {
  output_.reset();
  if (data.empty()) return kSealNoInput;
  auto output = std::make_shared<std::vector<BYTE>>();
  // Room for headers and padding: 2400 bytes reserve 2400 + 80 + 32 = 2512. This only saves
  // reallocations, as the vector can still grow.
  output->reserve(data.size() + data.size() / 30 + 32);
  output_ = output;
  const int code = SealAll(data);
  // Dropping the buffer keeps a partial block from GetOutput.
  if (code != kSealSuccess) output_.reset();
  return code;
}

void CKeloSealEncrypt::WriteEncrypted(std::span<const BYTE> data) {
  if (!output_) output_ = std::make_shared<std::vector<BYTE>>();
  output_->insert(output_->end(), data.begin(), data.end());
}

WORD CKeloSealEncrypt::GetSalt() { return static_cast<WORD>(GetTickCount() & 0xFFFF); }

}  // namespace kelo::crypto
