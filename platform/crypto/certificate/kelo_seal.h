// Sealed blocks: a document cut into packets of at most 240 bytes, each with
// a six-byte check header, the payloads enciphered with AES-128 under the
// installation's key and chained over the whole block:
//   sealing    C(i) = AES(P(i)) XOR C(i-1)
//   unsealing  P(i) = AES-inverse(C(i) XOR C(i-1))
// with C(0) the installation's initial chaining value. This is the
// system's own chaining, not CBC. Both halves are the installation's
// secret (installation_keys.h), so a block opens only where it was sealed;
// one sealed under the pair all builds once shared opens once more
// (kelo_seal_decrypt.h).
//
// Packet: XOR of the plain payload, payload length - 1, sequence number
// (16 bits, little-endian, 1 first, 65535 followed by 0), a reserved 0, the
// payload's sum modulo 256, then the payload enciphered and padded with
// zeros to a multiple of 16. The first payload starts with two salt bytes.
//
// An object seals or unseals one block in its life: the chaining is never
// reset, so each block needs an object of its own.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/crypto/installation_keys.h"

namespace kelo::crypto {

// Result codes of sealing and unsealing.
constexpr int kSealSuccess = 0;
constexpr int kSealXorMismatch = 5;
constexpr int kSealSumMismatch = 6;
constexpr int kSealNoInput = 9;
constexpr int kSealTruncated = 10;
constexpr int kSealReservedNotZero = 11;

constexpr std::size_t kSealHeaderSize = 6;
constexpr std::size_t kSealMaxPayload = 240;
constexpr std::size_t kSealBlockSize = 16;

class CKeloSeal {
 public:
  // Under the pair blocks are sealed under (SealingKey: the site's where
  // the installation took one over, else its own, made when there is
  // none); without one nothing seals or unseals (kSealNoInput).
  CKeloSeal();
  explicit CKeloSeal(const std::optional<SealKeyPair>& pair);
  virtual ~CKeloSeal();
  CKeloSeal(const CKeloSeal&) = delete;
  CKeloSeal& operator=(const CKeloSeal&) = delete;

  // Whether the bytes begin with one intact packet. It deciphers with the
  // object's chaining, so it is asked of a fresh object.
  bool CheckPacket(std::span<const BYTE> data);

 protected:
  virtual void WriteEncrypted(std::span<const BYTE> data) {}
  virtual void WriteDecrypted(std::span<const BYTE> data) {}
  // The 16-bit value in front of the first packet's data.
  virtual WORD GetSalt() { return 0; }

  int SealAll(std::span<const BYTE> data);
  int UnsealAll(std::span<const BYTE> data);

 private:
  struct Cipher;

  // Builds and writes one packet from the data; answers the bytes used.
  std::size_t SealPacket(std::span<const BYTE> data, WORD sequence, bool first);
  // Reads one packet; *consumed gets its size.
  int UnsealPacket(std::span<const BYTE> data, std::size_t* consumed, bool write);

  std::array<BYTE, kSealBlockSize> chaining_;
  bool wrapped_ = false;  // a sequence number 0 was met; the next 1 is not the first packet
  std::unique_ptr<Cipher> cipher_;
};

}  // namespace kelo::crypto
