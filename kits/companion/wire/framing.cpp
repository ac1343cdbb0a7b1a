/*
 * Builds outgoing messages in one call and takes incoming ones apart piece by piece. FrameGatherer
 * moves through an 8-byte head, the claimed payload and an 8-byte tail, with counters that survive
 * between Feed calls, so a message may be cut anywhere. Once complete or failed it takes no more
 * bytes until Reset.
 */
#include "kits/companion/wire/framing.h"

#include <algorithm>
#include <cstring>

namespace kelo::controller {
namespace {

void AppendLittleEndian32(Bytes& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

Bytes EncodeFrame(std::span<const std::uint8_t> payload) {
  Bytes out(std::begin(kFrameSignature), std::end(kFrameSignature));
  // A payload of 3 bytes gives 19: signature 4, length 4, payload 3, trailer 4 and four zeros.
  out.reserve(payload.size() + kFrameOverhead);
  AppendLittleEndian32(out, static_cast<std::uint32_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
  out.insert(out.end(), std::begin(kTrailerSignature), std::end(kTrailerSignature));
  AppendLittleEndian32(out, 0);
  return out;
}

Bytes EncodeTextFrame(std::u16string_view text) {
  Bytes payload;
  payload.reserve(text.size() * 2 + 2);
  for (char16_t unit : text) {
    // Low byte first: "A" becomes 41 00, and with the zero unit the payload is 4 bytes.
    payload.push_back(static_cast<std::uint8_t>(unit));
    payload.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  payload.push_back(0);
  payload.push_back(0);
  return EncodeFrame(payload);
}

std::string DiscoveryAnswer(int tcp_port) { return "KVDDSServiceAddrOK:" + std::to_string(tcp_port) + ":"; }

std::string DiscoveryLogLine(std::string_view peer_address, int peer_port, std::span<const std::uint8_t> datagram) {
  std::string text;
  for (std::size_t i = 0; i < std::min<std::size_t>(datagram.size(), kDiscoveryReadLength - 1); ++i) {
    if (datagram[i] == 0) break;
    text += static_cast<char>(datagram[i]);
  }
  return std::string(peer_address) + ":" + std::to_string(peer_port) + " -> " + text;
}

FrameGatherer::FrameGatherer(std::size_t keep_limit, std::size_t claim_limit)
    : keep_limit_(keep_limit), claim_limit_(claim_limit) {}

// head_ and tail_ keep their old bytes, which are overwritten before use because the fill counts
// restart at zero.
void FrameGatherer::Reset() {
  state_ = State::kGathering;
  head_filled_ = 0;
  claimed_ = 0;
  payload_seen_ = 0;
  kept_.clear();
  tail_filled_ = 0;
}

std::size_t FrameGatherer::Feed(std::span<const std::uint8_t> chunk) {
  std::size_t used = 0;
  while (state_ == State::kGathering && used < chunk.size()) {
    if (head_filled_ < sizeof head_) {
      head_[head_filled_++] = chunk[used++];
      // Checked at the fourth byte, so a wrong signature fails before a length has arrived.
      if (head_filled_ == 4 && std::memcmp(head_, kFrameSignature, 4) != 0) state_ = State::kBadSignature;
      if (head_filled_ == sizeof head_) {
        // Widened before shifting, since a byte of 0x80 or more shifted by 24 does not fit a
        // signed int.
        claimed_ = static_cast<std::uint32_t>(head_[4]) | static_cast<std::uint32_t>(head_[5]) << 8 |
                   static_cast<std::uint32_t>(head_[6]) << 16 | static_cast<std::uint32_t>(head_[7]) << 24;
        if (claimed_ > claim_limit_) state_ = State::kTooLong;
        kept_.reserve(std::min<std::size_t>(claimed_, keep_limit_));
      }
      continue;
    }
    if (payload_seen_ < claimed_) {
      const std::size_t take = std::min(chunk.size() - used, claimed_ - payload_seen_);
      // Bytes past keep_limit_ are counted but dropped: with a limit of 4 and a claim of 10, a
      // chunk of 6 keeps 4 and sees 6, and the next 4 keep none.
      const std::size_t room = keep_limit_ > kept_.size() ? keep_limit_ - kept_.size() : 0;
      const std::size_t keep = std::min(take, room);
      kept_.insert(kept_.end(), chunk.begin() + static_cast<std::ptrdiff_t>(used),
                   chunk.begin() + static_cast<std::ptrdiff_t>(used + keep));
      payload_seen_ += take;
      used += take;
      continue;
    }
    tail_[tail_filled_++] = chunk[used++];
    if (tail_filled_ == 4 && std::memcmp(tail_, kTrailerSignature, 4) != 0) state_ = State::kBadTrailer;
    if (tail_filled_ == sizeof tail_) state_ = State::kComplete;
  }
  return used;
}

std::u16string FrameGatherer::KeptText() const {
  std::u16string text;
  // An odd last byte, which an odd keep limit can leave, is ignored.
  for (std::size_t i = 0; i + 1 < kept_.size(); i += 2) {
    const auto unit = static_cast<char16_t>(kept_[i] | (kept_[i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

}  // namespace kelo::controller
