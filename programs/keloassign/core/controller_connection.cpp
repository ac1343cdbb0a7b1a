#include "programs/keloassign/core/controller_connection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "programs/keloassign/core/client_log.h"
#include "kits/companion/wire/client_check.h"
#include "platform/sys/clock.h"

namespace kelo::assign {
namespace {

// The longest single wait; the clock decides when a wait has run out.
constexpr int kPollSliceMs = 20;

std::uint64_t Now() { return kelo::sys::CurrentClock().MonotonicMilliseconds(); }

// Waits until `fd` has `events` or `wait_ms` passes on the process clock.
bool WaitFor(int fd, short events, std::uint64_t wait_ms) {
  const std::uint64_t start = Now();
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, kPollSliceMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (Now() - start >= wait_ms) return false;
  }
}

}  // namespace

std::string RequestName(std::uint8_t code) { return "request " + std::to_string(code); }

std::unique_ptr<ControllerConnection> ControllerConnection::Connect(const std::string& address, int port,
                                                                    std::span<const std::uint8_t> key,
                                                                    std::uint64_t wait_ms, std::string& reason) {
  std::unique_ptr<ControllerConnection> connection = Open(address, port, key, wait_ms, reason);
  if (!connection) LogFailure("connect to " + address + ":" + std::to_string(port), reason);
  return connection;
}

std::unique_ptr<ControllerConnection> ControllerConnection::Open(const std::string& address, int port,
                                                                 std::span<const std::uint8_t> key,
                                                                 std::uint64_t wait_ms, std::string& reason) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<std::uint16_t>(port));
  if (port < 1 || port > 65535 || ::inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
    reason = "not an IPv4 address and port: " + address + ":" + std::to_string(port);
    return nullptr;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    reason = "no socket";
    return nullptr;
  }
  auto connection = std::make_unique<ControllerConnection>(fd);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0 && errno != EINPROGRESS) {
    reason = "connect failed";
    return nullptr;
  }
  int error = 0;
  socklen_t size = sizeof error;
  if (!WaitFor(fd, POLLOUT, wait_ms) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
    reason = "no connection within the wait";
    return nullptr;
  }
  AnswerReader nonce_reader(kelo::controller::kNonceLength);
  const RequestOutcome nonce = connection->ReadAnswer(nonce_reader, wait_ms);
  if (nonce.kind != RequestOutcome::Kind::kAnswer) {
    reason = "no client check nonce: " + nonce.reason;
    return nullptr;
  }
  // The nonce is binary; the reader kept its bytes as the frame's payload.
  const Bytes proof = kelo::controller::ClientProof(key, nonce_reader.Payload());
  if (!connection->WriteAll(kelo::controller::EncodeFrame(proof))) {
    reason = "client check not sent";
    return nullptr;
  }
  return connection;
}

ControllerConnection::~ControllerConnection() { Drop(); }

void ControllerConnection::Drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool ControllerConnection::Drain() {
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

bool ControllerConnection::WriteAll(const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(fd_, POLLOUT, kAccountWaitMs)) continue;
    return false;
  }
  return true;
}

RequestOutcome ControllerConnection::ReadAnswer(AnswerReader& reader, std::uint64_t wait_ms) {
  std::uint8_t buffer[16384];
  bool any = false;
  while (!reader.Done()) {
    if (!WaitFor(fd_, POLLIN, wait_ms))
      return {any ? RequestOutcome::Kind::kMalformed : RequestOutcome::Kind::kSilence, {},
              any ? "answer stopped" : "no answer"};
    const ssize_t got = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      Drop();
      return {RequestOutcome::Kind::kNotConnected, {}, "connection lost"};
    }
    any = true;
    // What follows the answer is dropped by the next request's drain.
    reader.Feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(got)));
  }
  switch (reader.state()) {
    case AnswerReader::State::kAnswer:
      return {RequestOutcome::Kind::kAnswer, reader.Text(), {}};
    case AnswerReader::State::kTooLong:
      return {RequestOutcome::Kind::kTooLong, {}, "answer longer than its buffer"};
    default:
      return {RequestOutcome::Kind::kMalformed, {}, "malformed frame"};
  }
}

bool ControllerConnection::Send(std::uint8_t code, const std::optional<std::u16string>& text) {
  if (fd_ < 0) return false;
  if (!Drain()) {
    Drop();
    return false;
  }
  if (!WriteAll(RequestBytes(code, text))) {
    Drop();
    return false;
  }
  return true;
}

RequestOutcome ControllerConnection::Request(std::uint8_t code, const std::optional<std::u16string>& text,
                                             std::size_t limit, std::uint64_t wait_ms) {
  if (!Send(code, text)) return {RequestOutcome::Kind::kNotConnected, {}, "not connected"};
  AnswerReader reader(limit);
  RequestOutcome outcome = ReadAnswer(reader, wait_ms);
  // The controller's word for a connection it refused (a failed client
  // check) before it closes it.
  if (outcome.kind == RequestOutcome::Kind::kAnswer && outcome.text == kelo::controller::kRefusalWord) {
    Drop();
    return {RequestOutcome::Kind::kNotConnected, {}, "refused by the controller"};
  }
  return outcome;
}

std::optional<std::size_t> ControllerConnection::ReadSome(std::span<std::uint8_t> buffer, std::uint64_t wait_ms) {
  while (fd_ >= 0) {
    if (!WaitFor(fd_, POLLIN, wait_ms)) return std::nullopt;
    const ssize_t got = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got > 0) return static_cast<std::size_t>(got);
    Drop();
  }
  return 0;
}

CheckAnswer RunCheck(ControllerConnection* connection, std::uint8_t code, const std::u16string& check_text) {
  if (connection == nullptr || !connection->connected()) {
    LogFailure(RequestName(code), "not connected");
    return {CheckResult::kNotConnected, {}};
  }
  const RequestOutcome outcome = connection->Request(code, check_text, kCheckAnswerLimit, kCheckWaitMs);
  if (outcome.kind != RequestOutcome::Kind::kAnswer) {
    LogFailure(RequestName(code), outcome.reason);
    return {CheckResult::kNotConnected, {}};
  }
  const CheckAnswer answer = ReadCheckAnswer(code, outcome.text);
  if (answer.result == CheckResult::kOther)
    LogFailure(RequestName(code), "a reply of no known word (" + std::to_string(outcome.text.size()) + " characters)");
  return answer;
}

int FetchServiceAccount(ControllerConnection* connection, ServiceAccount& account) {
  if (connection == nullptr || !connection->connected()) return 3;
  const RequestOutcome outcome =
      connection->Request(kelo::controller::kWebServiceAccount, std::nullopt, kAccountAnswerLimit, kAccountWaitMs);
  if (outcome.kind == RequestOutcome::Kind::kAnswer)
    account = SplitServiceAccount(outcome.text);
  else
    LogFailure(RequestName(kelo::controller::kWebServiceAccount), outcome.reason);
  return 0;
}

VersionOffer FetchOfferedVersion(ControllerConnection* connection) {
  if (connection == nullptr || !connection->connected()) return {};
  const RequestOutcome outcome =
      connection->Request(kelo::controller::kSendVersion, std::nullopt, kVersionAnswerLimit, kVersionWaitMs);
  if (outcome.kind != RequestOutcome::Kind::kAnswer) {
    LogFailure(RequestName(kelo::controller::kSendVersion), outcome.reason);
    return {0, std::nullopt};
  }
  constexpr std::size_t kVersionLength = 6;
  return {0, outcome.text.substr(0, kVersionLength)};
}

}  // namespace kelo::assign
