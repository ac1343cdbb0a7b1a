// Unseals one block (see kelo_seal.h).
#pragma once

#include "platform/crypto/certificate/kelo_seal.h"

namespace kelo::crypto {

class CKeloSealDecrypt : public CKeloSeal {
 public:
  // kSealSuccess or the code of the first damaged packet; after a failure
  // the output holds the data of the packets before it, which callers
  // discard.
  int Decrypt(std::span<const BYTE> data);
  std::shared_ptr<std::vector<BYTE>> GetOutput() const { return output_; }

 protected:
  void WriteDecrypted(std::span<const BYTE> data) override;

 private:
  std::shared_ptr<std::vector<BYTE>> output_;
};

}  // namespace kelo::crypto
