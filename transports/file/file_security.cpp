/*
 * Turns blocks of an enciphered file into plain bytes, record by record. Put collects the input,
 * DecodeRecord decrypts and checks one record at a time from its front, and an unfinished tail
 * waits for the next Put. Records depend on the ones before them through the cipher chain and the
 * record flag, so blocks must come in file order, and a failure stops the decoding until Reset.
 */
#include "transports/file/file_security.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace kelo::commfile {

CDecryptor::CDecryptor(const CipherBlock& key, const CipherBlock& initialChain)
    : key_(key), initial_chain_(initialChain), chain_(initialChain) {}

bool CDecryptor::DecryptBlocks(BYTE* data, size_t n) {
  if (n % 16 != 0) return false;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free);
  // ECB with the chaining done by hand: the previous cipher block is mixed in before the
  // decryption, where CBC would do it afterwards.
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key_.data(), nullptr) != 1) {
    return false;
  }
  // With padding on, OpenSSL would hold back a block, and the check for 16 written bytes would
  // fail.
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  for (size_t at = 0; at < n; at += 16) {
    CipherBlock cipher;
    // Kept aside because the decryption overwrites it in place and the next block needs it.
    std::memcpy(cipher.data(), data + at, 16);
    BYTE mixed[16];
    for (int i = 0; i < 16; ++i) mixed[i] = cipher[i] ^ chain_[i];
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), data + at, &written, mixed, 16) != 1 || written != 16) return false;
    chain_ = cipher;
  }
  return true;
}

CFileSecurityInternal::CFileSecurityInternal(const CipherBlock& key, const CipherBlock& initialChain)
    : decryptor_(key, initialChain) {}

void CFileSecurityInternal::Put(const BYTE* bytes, size_t n) {
  output_length_ = 0;
  if (bytes == nullptr || n == 0) return;
  if (!failure_.empty()) return;
  // An unfinished record leaves at most 245 bytes behind, so a block of 1024 brings the fill to
  // 1269 at most.
  if (fill_ + n >= kBufferSize) {
    failure_ = "the enciphered file holds data that is no record";
    return;
  }
  std::memcpy(input_ + fill_, bytes, n);
  fill_ += n;
  size_t at = 0;
  while (at < fill_) {
    size_t consumed = 0;
    Decoded result = DecodeRecord(input_ + at, fill_ - at, &consumed);
    // Records decoded before a failing one stay in the output.
    if (result != Decoded::kRecord) break;
    at += consumed;
  }
  std::memmove(input_, input_ + at, fill_ - at);
  fill_ -= at;
}

CFileSecurityInternal::Decoded CFileSecurityInternal::DecodeRecord(const BYTE* record, size_t remaining,
                                                                   size_t* consumed) {
  if (remaining < kHeadSize) return Decoded::kIncomplete;
  unsigned lengthCode = record[1];
  if (lengthCode > kMaxPayloadLengthCode) {
    failure_ = "an enciphered record is longer than a record can be";
    return Decoded::kFailed;
  }
  // A length code of 16 means 17 payload bytes, padded to 32, and with the head a record of 38.
  size_t payload = lengthCode + 1;
  size_t n = (payload + 15) / 16 * 16;
  if (remaining < n + kHeadSize) return Decoded::kIncomplete;

  // Decrypted into a copy: a record that fails stays as it came.
  BYTE plain[256];
  std::memcpy(plain, record + kHeadSize, n);
  CDecryptor saved = decryptor_;
  if (!decryptor_.DecryptBlocks(plain, n)) {
    failure_ = "the enciphered file cannot be deciphered";
    return Decoded::kFailed;
  }
  // Both sums run over the padding too.
  BYTE xorAll = 0;
  BYTE sum = 0;
  for (size_t i = 0; i < n; ++i) {
    xorAll ^= plain[i];
    sum = static_cast<BYTE>(sum + plain[i]);
  }
  unsigned kind = record[2] | (record[3] << 8);
  bool ok = xorAll == record[0] && sum == record[5];
  if (ok && kind == 0) decryptor_.record_flag_ = true;
  ok = ok && record[4] == 0;
  size_t skip = 0;
  // Kind 1 drops its first two payload bytes unless a kind 0 record has set the flag, which then
  // serves once: 17 payload bytes give 15 or 17.
  if (ok && kind == 1) {
    if (decryptor_.record_flag_) {
      decryptor_.record_flag_ = false;
    } else if (payload >= 2) {
      skip = 2;
    } else {
      ok = false;
    }
  }
  if (!ok) {
    // The chaining goes back to the record's start; the record flag keeps
    // what the checks before byte 4 gave it.
    bool flag = decryptor_.record_flag_;
    decryptor_ = saved;
    decryptor_.record_flag_ = flag;
    failure_ = "an enciphered record fails its checks";
    return Decoded::kFailed;
  }
  std::memcpy(output_ + output_length_, plain + skip, payload - skip);
  output_length_ += payload - skip;
  *consumed = n + kHeadSize;
  return Decoded::kRecord;
}

void CFileSecurityInternal::Reset() {
  fill_ = 0;
  output_length_ = 0;
  failure_.clear();
  decryptor_.ResetChain();
}

std::string CFileSecurityInternal::GetFailure(bool atEndOfFile) const {
  if (!failure_.empty()) return failure_;
  if (atEndOfFile && fill_ > 0) return "the enciphered file ends inside a record";
  return {};
}

}  // namespace kelo::commfile
