// The standing TCP connection to the controller: the client check as its
// first message, then one request at a time, each after draining whatever
// an earlier, late answer left waiting. Waits are measured on the process
// clock (platform/sys/clock.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "programs/keloassign/core/controller_link.h"

namespace kelo::assign {

inline constexpr std::uint64_t kConnectWaitMs = 5000;
inline constexpr std::uint64_t kCheckWaitMs = 5000;
inline constexpr std::uint64_t kAccountWaitMs = 2000;
inline constexpr std::uint64_t kVersionWaitMs = 2000;
inline constexpr std::size_t kVersionAnswerLimit = 512;
// The installer's request text (request 30, threaded).
inline constexpr char16_t kClientUpdateText[] = u"GetClientUpdate";

struct RequestOutcome {
  enum class Kind { kAnswer, kSilence, kTooLong, kMalformed, kNotConnected };
  Kind kind = Kind::kNotConnected;
  std::u16string text;
  // Why a request failed, for the log; never holds what was sent or read.
  std::string reason;
};

class ControllerConnection {
 public:
  // Connects and answers the controller's nonce with the proof of `key`;
  // none (and `reason` set and logged) when that fails within `wait_ms`.
  static std::unique_ptr<ControllerConnection> Connect(const std::string& address, int port,
                                                       std::span<const std::uint8_t> key, std::uint64_t wait_ms,
                                                       std::string& reason);
  // Takes the socket.
  explicit ControllerConnection(int fd) : fd_(fd) {}
  ~ControllerConnection();
  ControllerConnection(const ControllerConnection&) = delete;
  ControllerConnection& operator=(const ControllerConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // Sends the code and text, waits at most `wait_ms` for the first byte of
  // the answer and reads one framed answer of at most `limit` payload bytes.
  RequestOutcome Request(std::uint8_t code, const std::optional<std::u16string>& text, std::size_t limit,
                         std::uint64_t wait_ms);
  // Sends without reading an answer.
  bool Send(std::uint8_t code, const std::optional<std::u16string>& text);
  // Raw bytes of a streamed answer: how many were read, 0 when the
  // controller closed (or the connection is lost), none after `wait_ms` of
  // silence.
  std::optional<std::size_t> ReadSome(std::span<std::uint8_t> buffer, std::uint64_t wait_ms);

 private:
  static std::unique_ptr<ControllerConnection> Open(const std::string& address, int port,
                                                    std::span<const std::uint8_t> key, std::uint64_t wait_ms,
                                                    std::string& reason);
  void Drop();
  // Drops whatever waits unread; false when the controller has closed.
  bool Drain();
  bool WriteAll(const Bytes& bytes);
  // Feeds the reader until it is done or `wait_ms` passes without progress.
  RequestOutcome ReadAnswer(AnswerReader& reader, std::uint64_t wait_ms);

  int fd_ = -1;
};

// The usage (190) and assignment (185) checks: not connected answers 3 and
// sends nothing; silence and failed answers answer 3 too. Failures are
// logged with their reason.
CheckAnswer RunCheck(ControllerConnection* connection, std::uint8_t code, const std::u16string& check_text);
// Request 199: 3 without a connection, else 0; the account changes only
// with an answer (a failed one is logged).
int FetchServiceAccount(ControllerConnection* connection, ServiceAccount& account);
struct VersionOffer {
  // 3 without a connection (nothing asked), else 0.
  int result = 3;
  // The first 6 characters of the answer; none when no answer came, which
  // counts as up to date.
  std::optional<std::u16string> version;
};
// Request 26: the client version the controller distributes.
VersionOffer FetchOfferedVersion(ControllerConnection* connection);

// "request <code>", how the log names a request.
std::string RequestName(std::uint8_t code);

}  // namespace kelo::assign
