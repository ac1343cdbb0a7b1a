#include "programs/orlan/core/auth_provider.h"

#include <poll.h>

#include <charconv>
#include <chrono>
#include <utility>

#include "programs/orlan/core/user_settings.h"
#include "kits/companion/wire/client_check.h"
#include "platform/text/code_page.h"
#include "transports/socket/socket_link.h"

namespace kelo::orlan {
namespace {

using kelo::socket_transport::CSocketLink;
using Clock = std::chrono::steady_clock;

constexpr char16_t kSeparator = u'\x11';

// Bytes that arrive before the deadline, until `want` are there or the
// peer closes; none read is an empty result.
kelo::controller::Bytes ReadUntil(CSocketLink& link, std::size_t want, Clock::time_point deadline, bool& closed) {
  kelo::controller::Bytes bytes;
  closed = false;
  while (bytes.size() < want) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd wait{link.Fd(), POLLIN, 0};
    if (::poll(&wait, 1, static_cast<int>(left)) <= 0) continue;
    std::uint8_t chunk[512];
    const long got = link.Read(chunk, std::min(sizeof chunk, want - bytes.size()));
    if (got == CSocketLink::kNothingYet) continue;
    if (got <= 0) {
      closed = true;
      break;
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

// The controller's nonce frame, answered with the proof of the key.
bool PassClientCheck(CSocketLink& link, const AuthSettings& settings, std::string& reason) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(settings.timeout_ms);
  kelo::controller::FrameGatherer nonce(kelo::controller::kNonceLength);
  bool closed = false;
  while (!nonce.Done() && !closed && Clock::now() < deadline) {
    const kelo::controller::Bytes bytes = ReadUntil(link, 1, deadline, closed);
    nonce.Feed(bytes);
  }
  if (nonce.state() != kelo::controller::FrameGatherer::State::kComplete) {
    reason = "no client check nonce";
    return false;
  }
  const kelo::controller::Bytes proof =
      kelo::controller::EncodeFrame(kelo::controller::ClientProof(settings.client_key, nonce.kept()));
  if (!link.Write(proof.data(), proof.size(), settings.timeout_ms)) {
    reason = "client check not sent";
    return false;
  }
  return true;
}

kelo::controller::Bytes RequestBytes(const std::string& user, const std::string& password) {
  const std::u16string text = kelo::text::Utf8ToUtf16(user) + kSeparator + kelo::text::Utf8ToUtf16(password);
  kelo::controller::Bytes bytes{kVerifyUserCode};
  const kelo::controller::Bytes message = kelo::controller::EncodeTextFrame(text);
  bytes.insert(bytes.end(), message.begin(), message.end());
  return bytes;
}

LoginResult ReadAnswer(const std::u16string& text, const std::string& user) {
  LoginResult result;
  // A name may hold the separator, the code never does.
  const std::size_t split = text.rfind(kSeparator);
  result.answer_user = kelo::text::Utf16ToUtf8(text.substr(0, split));
  const std::string code =
      split == std::u16string::npos ? std::string() : kelo::text::Utf16ToUtf8(text.substr(split + 1));
  long value = 0;
  const auto parsed = std::from_chars(code.data(), code.data() + code.size(), value);
  if (code.empty() || parsed.ec != std::errc() || parsed.ptr != code.data() + code.size()) {
    result.kind = LoginResult::Kind::kMalformed;
    result.reason = "the answer has no result code";
    return result;
  }
  result.code = value;
  result.kind = LoginResult::Kind::kAnswered;
  // A failure stays one whoever it names.
  if (value == 0 && result.answer_user != user) {
    result.kind = LoginResult::Kind::kOtherUser;
    result.reason = "the controller answered for another user";
  }
  return result;
}

// The answer's frame: what arrived of it, and why it is not one.
LoginResult ReadAnswerFrame(CSocketLink& link, const AuthSettings& settings, const std::string& user) {
  LoginResult failure;
  const auto deadline = Clock::now() + std::chrono::milliseconds(settings.timeout_ms);
  // The frame's own bytes count against the bound too.
  kelo::controller::FrameGatherer answer(kLoginAnswerLimit, kLoginAnswerLimit - kelo::controller::kFrameOverhead);
  bool closed = false;
  bool any = false;
  while (!answer.Done() && !closed && Clock::now() < deadline) {
    const kelo::controller::Bytes bytes = ReadUntil(link, 1, deadline, closed);
    any = any || !bytes.empty();
    answer.Feed(bytes);
  }
  switch (answer.state()) {
    case kelo::controller::FrameGatherer::State::kComplete:
      return ReadAnswer(answer.KeptText(), user);
    case kelo::controller::FrameGatherer::State::kTooLong:
      failure.kind = LoginResult::Kind::kTooLong;
      failure.reason = "the answer is longer than 1024 bytes";
      return failure;
    case kelo::controller::FrameGatherer::State::kGathering:
      failure.kind = any ? LoginResult::Kind::kMalformed : LoginResult::Kind::kSilence;
      failure.reason = any      ? "the answer broke off"
                       : closed ? "the controller closed without an answer"
                                : "no answer within the time-out";
      return failure;
    default:
      failure.kind = LoginResult::Kind::kMalformed;
      failure.reason = "the answer is not one framed message";
      return failure;
  }
}

}  // namespace

AuthSettings ReadAuthSettings(kelo::controller::Bytes client_key) {
  AuthSettings settings;
  settings.client_key = std::move(client_key);
  if (auto host = ReadUserText("Application", "AuthHost"); host && !host->empty()) settings.host = *host;
  if (auto port = ReadUserPort("Application", "AuthPort")) settings.port = *port;
  return settings;
}

LoginResult VerifyUser(const AuthSettings& settings, const std::string& user, const std::string& password) {
  LoginResult failure;
  CSocketLink link;
  kelo::socket_transport::LinkOptions options;
  options.host = settings.host;
  options.port = static_cast<std::uint16_t>(settings.port);
  options.timeout_ms = settings.timeout_ms;
  if (!link.Connect(options, &failure.reason) || !PassClientCheck(link, settings, failure.reason)) return failure;
  const kelo::controller::Bytes request = RequestBytes(user, password);
  if (!link.Write(request.data(), request.size(), settings.timeout_ms)) {
    failure.reason = "request not sent";
    return failure;
  }
  return ReadAnswerFrame(link, settings, user);
}

AuthProvider::AuthProvider(AuthSettings settings) : settings_(std::move(settings)) {}

AuthProvider::~AuthProvider() { WaitForLogin(); }

bool AuthProvider::LoadUsers(const kelo::sqlite::Database* main) {
  DbDataset users;
  if (!users.Load(main, "SELECT * FROM tblUser WHERE UserDeleted = 0;")) return false;
  users_ = users.rows();
  return true;
}

std::vector<std::string> AuthProvider::UserNames() const {
  std::vector<std::string> names;
  for (const DbRow& row : users_) names.push_back(row.GetString("UserText"));
  return names;
}

const DbRow* AuthProvider::FindUser(const std::string& user) const {
  for (const DbRow& row : users_) {
    if (row.GetString("UserText") == user) return &row;
  }
  return nullptr;
}

bool AuthProvider::IsAdministrator(const std::string& user) const {
  const DbRow* row = FindUser(user);
  return row != nullptr && row->GetString("UserGroup") == kAdministratorGroup;
}

std::int64_t AuthProvider::FindUserId(const std::string& user) const {
  const DbRow* row = FindUser(user);
  return row == nullptr ? 0 : row->GetInteger("UserID");
}

bool AuthProvider::Login(const std::string& user, const std::string& password, bool administrator_required,
                         Done done) {
  if (running_.exchange(true)) return false;
  if (check_.joinable()) check_.join();
  if (administrator_required && !IsAdministrator(user)) {
    running_ = false;
    LoginResult refused;
    refused.kind = LoginResult::Kind::kNotAdministrator;
    refused.reason = "not an administrator";
    done(refused);
    return true;
  }
  check_ = std::thread([this, user, password, done = std::move(done)] {
    const LoginResult result = VerifyUser(settings_, user, password);
    if (result.ok()) {
      kelo::MutexLock hold(lock_);
      user_name_ = user;
    }
    done(result);
    running_ = false;
  });
  return true;
}

void AuthProvider::WaitForLogin() {
  if (check_.joinable()) check_.join();
}

std::string AuthProvider::user_name() const {
  kelo::MutexLock hold(lock_);
  return user_name_;
}

void AuthProvider::Logout() {
  kelo::MutexLock hold(lock_);
  user_name_.clear();
}

bool AuthProvider::CheckUserStillActive(const kelo::sqlite::Database* main) {
  static_cast<void>(LoadUsers(main));
  const std::string user = user_name();
  if (!user.empty() && FindUser(user) != nullptr) return false;
  Logout();
  return true;
}

}  // namespace kelo::orlan
