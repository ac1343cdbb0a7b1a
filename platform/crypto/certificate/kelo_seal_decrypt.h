// Unseals one block (see kelo_seal.h). A block that does not open under
// the pair blocks are sealed under is tried once more under each pair it
// may have been sealed under before: the installation's own where a site
// key took its place, then the pair every build once shared
// (FormerSealKey). FormerKeyOpened then tells its holder to seal it anew.
#pragma once

#include "platform/crypto/certificate/kelo_seal.h"

namespace kelo::crypto {

class CKeloSealDecrypt : public CKeloSeal {
 public:
  CKeloSealDecrypt() = default;
  // Under that pair alone: no second try.
  explicit CKeloSealDecrypt(const SealKeyPair& pair) : CKeloSeal(pair), try_former_(false) {}

  // kSealSuccess or the code of the first damaged packet; after a failure
  // the output holds the data of the packets before it, which callers
  // discard.
  int Decrypt(std::span<const BYTE> data);
  std::shared_ptr<std::vector<BYTE>> GetOutput() const { return output_; }
  bool FormerKeyOpened() const { return former_key_opened_; }

 protected:
  void WriteDecrypted(std::span<const BYTE> data) override;

 private:
  std::shared_ptr<std::vector<BYTE>> output_;
  bool try_former_ = true;
  bool former_key_opened_ = false;
};

}  // namespace kelo::crypto
