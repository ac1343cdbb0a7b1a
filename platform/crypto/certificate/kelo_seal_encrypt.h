// Seals one block (see kelo_seal.h); the salt is the low half of the tick
// count.
#pragma once

#include "platform/crypto/certificate/kelo_seal.h"

namespace kelo::crypto {

class CKeloSealEncrypt : public CKeloSeal {
 public:
  // kSealSuccess, or kSealNoInput for no data. The block is then the
  // output.
  int Encrypt(std::span<const BYTE> data);
  // The sealed block; shared, so that it outlives this object. Null before
  // the first successful run.
  std::shared_ptr<std::vector<BYTE>> GetOutput() const { return output_; }

 protected:
  void WriteEncrypted(std::span<const BYTE> data) override;
  WORD GetSalt() override;

 private:
  std::shared_ptr<std::vector<BYTE>> output_;
};

}  // namespace kelo::crypto
