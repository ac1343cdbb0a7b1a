/*
 * Seals bytes into a chain of numbered packets and opens them again. A packet has an unencrypted
 * header with the payload length, the number and two checks over the plain payload, followed by up
 * to 240 payload bytes, padded with zeros to whole blocks and encrypted. chaining_ runs on from
 * packet to packet, so packets must be opened in the order they were sealed, by an object still in
 * its initial state. Results leave through WriteEncrypted and WriteDecrypted, packet by packet.
 */
#include "platform/crypto/certificate/kelo_seal.h"

#include <algorithm>
#include <cstring>

#include "platform/crypto/capi/openssl_types.h"

namespace kelo::crypto {
namespace {

using Block = std::array<BYTE, kSealBlockSize>;

// Rounds up to whole blocks: with 16-byte blocks, 22 becomes 32 and 32 stays.
std::size_t PaddedSize(std::size_t length) { return (length + kSealBlockSize - 1) / kSealBlockSize * kSealBlockSize; }

// Zero bytes change neither value. Sealing runs this over the bare payload and unsealing over the
// payload with its zero padding, and both must agree.
void Checks(const BYTE* data, std::size_t length, BYTE* xor_value, BYTE* sum) {
  BYTE x = 0, s = 0;
  for (std::size_t i = 0; i < length; ++i) {
    x ^= data[i];
    s = static_cast<BYTE>(s + data[i]);
  }
  *xor_value = x;
  *sum = s;
}

}  // namespace

// AES-128 on single blocks (ECB without padding): the chaining is the
// system's own and done here around it.
struct CKeloSeal::Cipher {
  // One context per direction, since an EVP context is set up either to encrypt or to decrypt.
  CipherContextPtr encrypt;
  CipherContextPtr decrypt;

  // Unusable (both contexts null) without a key.
  explicit Cipher(const Block* key) {
    if (key == nullptr) return;
    CipherPtr aes(EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr));
    encrypt.reset(EVP_CIPHER_CTX_new());
    decrypt.reset(EVP_CIPHER_CTX_new());
    if (!aes || !encrypt || !decrypt ||
        EVP_EncryptInit_ex2(encrypt.get(), aes.get(), key->data(), nullptr, nullptr) != 1 ||
        EVP_DecryptInit_ex2(decrypt.get(), aes.get(), key->data(), nullptr, nullptr) != 1) {
      // Both go together, so testing either context tells whether the cipher is usable.
      encrypt.reset();
      decrypt.reset();
      return;
    }
    // With padding on, decryption would hold back the last block for a final call, and Run's check
    // of the written length would fail.
    EVP_CIPHER_CTX_set_padding(encrypt.get(), 0);
    EVP_CIPHER_CTX_set_padding(decrypt.get(), 0);
  }

  bool Run(EVP_CIPHER_CTX* context, BYTE* data, std::size_t length) {
    int written = 0;
    return context && EVP_CipherUpdate(context, data, &written, data, static_cast<int>(length)) == 1 &&
           written == static_cast<int>(length);
  }
};

CKeloSeal::CKeloSeal() : CKeloSeal(SealingKey()) {}

// Without a pair the object still exists, but sealing and unsealing answer kSealNoInput.
CKeloSeal::CKeloSeal(const std::optional<SealKeyPair>& pair)
    : chaining_(pair ? pair->chaining : Block{}), cipher_(std::make_unique<Cipher>(pair ? &pair->key : nullptr)) {}

CKeloSeal::~CKeloSeal() = default;

// Tries the first packet without writing it; a wrong key shows up as a mismatch in the checks. The
// trial moves chaining_ on like a real one, so a full unsealing needs an object whose chaining
// still stands at its start.
bool CKeloSeal::CheckPacket(std::span<const BYTE> data) {
  std::size_t consumed = 0;
  return UnsealPacket(data.subspan(0, std::min(data.size(), kSealHeaderSize + kSealMaxPayload)), &consumed,
                      false) == kSealSuccess;
}

// 500 bytes make three packets: the salt with 238 bytes, then 240, then 22, which are padded to
// 32.
int CKeloSeal::SealAll(std::span<const BYTE> data) {
  if (data.empty() || !cipher_->encrypt) return kSealNoInput;
  WORD sequence = 1;
  for (bool first = true; !data.empty(); first = false) {
    // Only the very first packet carries the salt: a packet numbered 1
    // after the numbers wrapped is read as data throughout.
    const std::size_t used = SealPacket(data, sequence, first);
    if (used == 0) return kSealNoInput;
    data = data.subspan(used);
    ++sequence;  // 65535 is followed by 0
  }
  return kSealSuccess;
}

std::size_t CKeloSeal::SealPacket(std::span<const BYTE> data, WORD sequence, bool first) {
  BYTE packet[kSealHeaderSize + kSealMaxPayload] = {};
  BYTE* payload = packet + kSealHeaderSize;
  std::size_t used = 0, length = 0;
  if (first) {
    // The salt alters the first sealed block and, through the chaining, each later one, so equal
    // documents sealed with different salts differ throughout their payloads.
    const WORD salt = GetSalt();
    payload[0] = static_cast<BYTE>(salt);
    payload[1] = static_cast<BYTE>(salt >> 8);
    used = std::min(data.size(), kSealMaxPayload - 2);
    std::memcpy(payload + 2, data.data(), used);
    length = used + 2;
  } else {
    used = std::min(data.size(), kSealMaxPayload);
    std::memcpy(payload, data.data(), used);
    length = used;
  }
  Checks(payload, length, &packet[0], &packet[5]);
  // Stored less one, so 240 becomes 239. The length is at least 1 because SealAll passes no empty
  // data.
  packet[1] = static_cast<BYTE>(length - 1);
  packet[2] = static_cast<BYTE>(sequence);
  packet[3] = static_cast<BYTE>(sequence >> 8);
  packet[4] = 0;
  const std::size_t padded = PaddedSize(length);
  // The block cipher does not depend on the chaining, so a packet's blocks
  // go through it at once; the chaining follows block by block.
  if (!cipher_->Run(cipher_->encrypt.get(), payload, padded)) return 0;
  // Unlike CBC, the XOR follows the encryption: each output block is the encrypted block XORed
  // with the output block before it.
  for (std::size_t at = 0; at < padded; at += kSealBlockSize) {
    for (std::size_t i = 0; i < kSealBlockSize; ++i) payload[at + i] ^= chaining_[i];
    std::memcpy(chaining_.data(), payload + at, kSealBlockSize);
  }
  // Nothing is written until the encryption has succeeded, so a failing packet leaves no part of
  // itself in the output.
  WriteEncrypted(std::span<const BYTE>(packet, kSealHeaderSize));
  WriteEncrypted(std::span<const BYTE>(payload, padded));
  return used;
}

int CKeloSeal::UnsealAll(std::span<const BYTE> data) {
  if (data.empty()) return kSealNoInput;
  while (!data.empty()) {
    std::size_t consumed = 0;
    // Earlier packets have been written by the time a later one fails, so the output is complete
    // only with kSealSuccess.
    if (int code = UnsealPacket(data, &consumed, true); code != kSealSuccess) return code;
    if (consumed == 0) return kSealNoInput;
    data = data.subspan(consumed);
  }
  return kSealSuccess;
}

int CKeloSeal::UnsealPacket(std::span<const BYTE> data, std::size_t* consumed, bool write) {
  *consumed = 0;
  if (!cipher_->decrypt) return kSealNoInput;
  if (data.size() < kSealHeaderSize) return kSealTruncated;
  // Ranges from 1 to 256 and can exceed the payload buffer, so the test below must precede the
  // copy.
  const std::size_t count = static_cast<std::size_t>(data[1]) + 1;
  // Sealing never writes a payload longer than 240 bytes; a longer one is
  // a damaged packet.
  if (count > kSealMaxPayload) return kSealTruncated;
  const std::size_t padded = PaddedSize(count);
  if (data.size() < kSealHeaderSize + padded) return kSealTruncated;
  BYTE payload[kSealMaxPayload];
  std::memcpy(payload, data.data() + kSealHeaderSize, padded);
  for (std::size_t at = 0; at < padded; at += kSealBlockSize) {
    // The sealed block is saved before the XOR overwrites it in place, because it is the chaining
    // value for the next block.
    Block cipher_block;
    std::memcpy(cipher_block.data(), payload + at, kSealBlockSize);
    for (std::size_t i = 0; i < kSealBlockSize; ++i) payload[at + i] ^= chaining_[i];
    chaining_ = cipher_block;
  }
  if (!cipher_->Run(cipher_->decrypt.get(), payload, padded)) return kSealNoInput;
  BYTE xor_value = 0, sum = 0;
  Checks(payload, padded, &xor_value, &sum);
  if (xor_value != data[0]) return kSealXorMismatch;
  if (sum != data[5]) return kSealSumMismatch;
  const WORD sequence = static_cast<WORD>(data[2] | data[3] << 8);
  // Sealing reaches number 0 only after 65535. The 1 that follows carries data instead of a salt;
  // once that packet is through, the flag is cleared, and the next round sets it again at its own
  // 0.
  if (sequence == 0) wrapped_ = true;
  if (data[4] != 0) return kSealReservedNotZero;
  const bool first = sequence == 1 && !wrapped_;
  if (first && count < 2) return kSealTruncated;  // no room for the salt
  *consumed = kSealHeaderSize + padded;
  if (write) {
    if (first) WriteDecrypted(std::span<const BYTE>(payload + 2, count - 2));
    else WriteDecrypted(std::span<const BYTE>(payload, count));
  }
  if (sequence == 1 && wrapped_) wrapped_ = false;
  return kSealSuccess;
}

}  // namespace kelo::crypto
