// Filters that turn the block stream of an enciphered device file back into
// the device's plain bytes. A filter that meets a record it cannot decode
// withholds everything behind it and says so, so that the file is kept.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::commfile {

class CFileSecurity : public kelo::corelib::CManagedObject {
 public:
  virtual void Put(const BYTE* bytes, size_t n) = 0;
  virtual void Reset() = 0;
  virtual const BYTE* GetOutput() const = 0;
  virtual size_t GetOutputLength() const = 0;
  // Empty while every byte so far was decoded; after the file's last block
  // it also names a record the file ends inside of.
  virtual std::string GetFailure(bool atEndOfFile) const = 0;
};

using CipherBlock = std::array<BYTE, 16>;

// AES-128 decryption with the devices' chaining: P = D(C xor previous C).
class CDecryptor {
 public:
  CDecryptor(const CipherBlock& key, const CipherBlock& initialChain);
  void ResetChain() { chain_ = initial_chain_; }
  // Decrypts whole blocks in place; false when the cipher is unavailable.
  bool DecryptBlocks(BYTE* data, size_t n);

  bool record_flag_ = false;

 private:
  CipherBlock key_;
  CipherBlock initial_chain_;
  CipherBlock chain_;
};

class CFileSecurityInternal : public CFileSecurity {
 public:
  static constexpr size_t kBufferSize = 4096;
  static constexpr size_t kHeadSize = 6;
  static constexpr unsigned kMaxPayloadLengthCode = 239;

  CFileSecurityInternal(const CipherBlock& key, const CipherBlock& initialChain);

  void Put(const BYTE* bytes, size_t n) override;
  void Reset() override;
  const BYTE* GetOutput() const override { return output_; }
  size_t GetOutputLength() const override { return output_length_; }
  std::string GetFailure(bool atEndOfFile) const override;

 private:
  enum class Decoded { kRecord, kIncomplete, kFailed };
  Decoded DecodeRecord(const BYTE* record, size_t remaining, size_t* consumed);

  CDecryptor decryptor_;
  BYTE input_[kBufferSize] = {};
  size_t fill_ = 0;
  BYTE output_[kBufferSize] = {};
  size_t output_length_ = 0;
  std::string failure_;
};

}  // namespace kelo::commfile
