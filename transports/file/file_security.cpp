#include "transports/file/file_security.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace kelo::commfile {

CDecryptor::CDecryptor(const CipherBlock& key, const CipherBlock& initialChain)
    : m_key(key), m_initialChain(initialChain), m_chain(initialChain) {}

bool CDecryptor::DecryptBlocks(BYTE* data, size_t n) {
  if (n % 16 != 0) return false;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                           EVP_CIPHER_CTX_free);
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, m_key.data(), nullptr) != 1) {
    return false;
  }
  EVP_CIPHER_CTX_set_padding(context.get(), 0);
  for (size_t at = 0; at < n; at += 16) {
    CipherBlock cipher;
    std::memcpy(cipher.data(), data + at, 16);
    BYTE mixed[16];
    for (int i = 0; i < 16; ++i) mixed[i] = cipher[i] ^ m_chain[i];
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), data + at, &written, mixed, 16) != 1 || written != 16) return false;
    m_chain = cipher;
  }
  return true;
}

CFileSecurityInternal::CFileSecurityInternal(const CipherBlock& key, const CipherBlock& initialChain)
    : m_decryptor(key, initialChain) {}

void CFileSecurityInternal::Put(const BYTE* bytes, size_t n) {
  m_outputLength = 0;
  if (bytes == nullptr || n == 0) return;
  if (!m_failure.empty()) return;
  if (m_fill + n >= kBufferSize) {
    m_failure = "the enciphered file holds data that is no record";
    return;
  }
  std::memcpy(m_input + m_fill, bytes, n);
  m_fill += n;
  size_t at = 0;
  while (at < m_fill) {
    size_t consumed = 0;
    Decoded result = DecodeRecord(m_input + at, m_fill - at, &consumed);
    if (result != Decoded::kRecord) break;
    at += consumed;
  }
  std::memmove(m_input, m_input + at, m_fill - at);
  m_fill -= at;
}

CFileSecurityInternal::Decoded CFileSecurityInternal::DecodeRecord(const BYTE* record, size_t remaining,
                                                                   size_t* consumed) {
  if (remaining < kHeadSize) return Decoded::kIncomplete;
  unsigned lengthCode = record[1];
  if (lengthCode > kMaxPayloadLengthCode) {
    m_failure = "an enciphered record is longer than a record can be";
    return Decoded::kFailed;
  }
  size_t payload = lengthCode + 1;
  size_t n = (payload + 15) / 16 * 16;
  if (remaining < n + kHeadSize) return Decoded::kIncomplete;

  // Decrypted into a copy: a record that fails stays as it came.
  BYTE plain[256];
  std::memcpy(plain, record + kHeadSize, n);
  CDecryptor saved = m_decryptor;
  if (!m_decryptor.DecryptBlocks(plain, n)) {
    m_failure = "the enciphered file cannot be deciphered";
    return Decoded::kFailed;
  }
  BYTE xorAll = 0;
  BYTE sum = 0;
  for (size_t i = 0; i < n; ++i) {
    xorAll ^= plain[i];
    sum = static_cast<BYTE>(sum + plain[i]);
  }
  unsigned kind = record[2] | (record[3] << 8);
  bool ok = xorAll == record[0] && sum == record[5];
  if (ok && kind == 0) m_decryptor.m_recordFlag = true;
  ok = ok && record[4] == 0;
  size_t skip = 0;
  if (ok && kind == 1) {
    if (m_decryptor.m_recordFlag) {
      m_decryptor.m_recordFlag = false;
    } else if (payload >= 2) {
      skip = 2;
    } else {
      ok = false;
    }
  }
  if (!ok) {
    // The chaining goes back to the record's start; the record flag keeps
    // what the checks before byte 4 gave it.
    bool flag = m_decryptor.m_recordFlag;
    m_decryptor = saved;
    m_decryptor.m_recordFlag = flag;
    m_failure = "an enciphered record fails its checks";
    return Decoded::kFailed;
  }
  std::memcpy(m_output + m_outputLength, plain + skip, payload - skip);
  m_outputLength += payload - skip;
  *consumed = n + kHeadSize;
  return Decoded::kRecord;
}

void CFileSecurityInternal::Reset() {
  m_fill = 0;
  m_outputLength = 0;
  m_failure.clear();
  m_decryptor.ResetChain();
}

std::string CFileSecurityInternal::GetFailure(bool atEndOfFile) const {
  if (!m_failure.empty()) return m_failure;
  if (atEndOfFile && m_fill > 0) return "the enciphered file ends inside a record";
  return {};
}

}  // namespace kelo::commfile
