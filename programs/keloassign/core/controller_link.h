// What the assignment client sends to the controller and how it reads the
// answers, without a socket: the discovery datagram and its reply, request
// bytes, framed answers, and the results of the short checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/wire/framing.h"
#include "kits/companion/wire/request_codes.h"

namespace kelo::assign {

using Bytes = kelo::controller::Bytes;

inline constexpr char kDiscoveryRequest[] = "GetKVDDSServiceAddr";
inline constexpr std::string_view kDiscoveryReplyWord = "KVDDSServiceAddrOK";
inline constexpr int kDefaultTcpPort = 3000;
inline constexpr int kDefaultUdpPort = 7777;

// The answer buffers of the short checks and of the account request.
inline constexpr std::size_t kCheckAnswerLimit = 2 * 1024 * 1024;
inline constexpr std::size_t kAccountAnswerLimit = 8192;

// The address the discovery datagram goes to, as text: the local address's
// subnet broadcast (its last number replaced by 255), or 255.255.255.255 for
// an empty, "localhost" (any case) or not dotted-quad local address.
std::string BroadcastTarget(std::string_view local_address);

// A reply counts when its first 18 characters are the reply word.
bool IsDiscoveryReply(std::span<const std::uint8_t> datagram);
// The port after the reply's first ':' (up to the next ':' or the end):
// digits only, 1 to 65535; none otherwise.
std::optional<int> DiscoveryReplyPort(std::span<const std::uint8_t> datagram);

struct DiscoveryReply {
  std::string sender;
  int port = 0;
};

// Gathers the replies of one discovery and picks the answer: the configured
// controller's reply when it sent one, else the first valid reply.
class DiscoveryChoice {
 public:
  explicit DiscoveryChoice(std::string configured_address) : configured_address_(std::move(configured_address)) {}

  // True once the configured controller has replied: nothing later can win.
  bool Offer(std::string_view sender, std::span<const std::uint8_t> datagram);
  const std::optional<DiscoveryReply>& chosen() const { return chosen_; }

 private:
  std::string configured_address_;
  std::optional<DiscoveryReply> chosen_;
  bool configured_replied_ = false;
};

// The code byte and, when `text` is given, the text as one framed message.
Bytes RequestBytes(std::uint8_t code, const std::optional<std::u16string>& text);

// Reads one framed answer into a buffer of `limit` payload bytes. A frame
// counts only with head, length and trailer consistent; a claimed length
// beyond the buffer fails the answer (the rest of the frame is still read
// off, so the next answer starts clean).
class AnswerReader {
 public:
  enum class State { kReading, kAnswer, kTooLong, kMalformed };

  explicit AnswerReader(std::size_t limit);

  // The number of bytes of `chunk` taken; the rest follows the answer.
  std::size_t Feed(std::span<const std::uint8_t> chunk);
  State state() const;
  bool Done() const { return state() != State::kReading; }
  // The answer's text up to its terminating zero (only for kAnswer).
  std::u16string Text() const { return gatherer_.KeptText(); }
  const Bytes& Payload() const { return gatherer_.kept(); }

 private:
  std::size_t limit_;
  kelo::controller::FrameGatherer gatherer_;
};

// Results of the usage and assignment checks.
enum class CheckResult : int {
  kPassed = 0,
  kNotReleased = 1,
  kOther = 2,
  kNotConnected = 3,
  kNotAssigned = 4,
  kAlreadyUsed = 5,
  kExpired = 7,
};

struct CheckAnswer {
  CheckResult result = CheckResult::kOther;
  // Only for kPassed: the text after the first ':' (empty without one).
  std::u16string reply;
};

// The result of an answer to request 190 (usage) or 185 (assignment); none
// (silence) counts as not connected, so nothing takes it for a pass.
CheckAnswer ReadCheckAnswer(std::uint8_t code, const std::optional<std::u16string>& answer);

// The web-service account of request 199; held in memory only.
struct ServiceAccount {
  std::u16string user;
  std::u16string credential;
};
// Split at the first U+0003; without one, all of it is the user.
ServiceAccount SplitServiceAccount(std::u16string_view answer);

}  // namespace kelo::assign
