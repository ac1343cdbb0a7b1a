// The client protocol's wire forms.
//
// A framed message: AD DE ED FE, the payload length N (32 bits, little
// endian), N bytes, ED FE AD DE and four bytes that are not compared. Texts
// travel as UTF-16 little endian with their terminating zero.
//
// Discovery: any datagram is answered with "KVDDSServiceAddrOK:" + the TCP
// port + ":" (no terminating zero); only its first 20 bytes are read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kFrameSignature[4] = {0xAD, 0xDE, 0xED, 0xFE};
inline constexpr std::uint8_t kTrailerSignature[4] = {0xED, 0xFE, 0xAD, 0xDE};
inline constexpr std::size_t kFrameOverhead = 16;
// The longest payload a connection reads (and drops beyond what its handler
// keeps); a longer claim closes the connection.
inline constexpr std::size_t kMaxClaimedLength = 131072;
inline constexpr std::size_t kDiscoveryReadLength = 20;

Bytes EncodeFrame(std::span<const std::uint8_t> payload);
// The text's UTF-16 units and a terminating zero, framed.
Bytes EncodeTextFrame(std::u16string_view text);

std::string DiscoveryAnswer(int tcp_port);
// "<ip>:<port> -> " and the first 19 characters of the datagram's first 20
// bytes as 8-bit text (up to a zero byte).
std::string DiscoveryLogLine(std::string_view peer_address, int peer_port, std::span<const std::uint8_t> datagram);

// Gathers one framed message from chunks as they arrive, keeping at most
// `keep_limit` payload bytes; never holds more than that. A claimed length
// above `claim_limit` fails the message at once.
class FrameGatherer {
 public:
  enum class State { kGathering, kComplete, kBadSignature, kTooLong, kBadTrailer };

  explicit FrameGatherer(std::size_t keep_limit, std::size_t claim_limit = kMaxClaimedLength);

  // Takes bytes of `chunk` until the message is complete or has failed;
  // answers how many it took (the rest belongs to what follows).
  std::size_t Feed(std::span<const std::uint8_t> chunk);
  State state() const { return state_; }
  bool Done() const { return state_ != State::kGathering; }
  const Bytes& kept() const { return kept_; }
  std::uint32_t claimed_length() const { return claimed_; }
  // The kept bytes as UTF-16 text up to the first zero character.
  std::u16string KeptText() const;
  void Reset();

 private:
  std::size_t keep_limit_;
  std::size_t claim_limit_;
  State state_ = State::kGathering;
  std::uint8_t head_[8] = {};
  std::size_t head_filled_ = 0;
  std::uint32_t claimed_ = 0;
  std::size_t payload_seen_ = 0;
  Bytes kept_;
  std::uint8_t tail_[8] = {};
  std::size_t tail_filled_ = 0;
};

}  // namespace kelo::controller
