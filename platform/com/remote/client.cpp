#include "platform/com/remote/client.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <utility>

namespace kelo::com::remote {

std::optional<RemoteClient> RemoteClient::Connect(const std::string& socket_path) {
  sockaddr_un address{};
  if (socket_path.size() >= sizeof address.sun_path) return std::nullopt;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return std::nullopt;
  }
  return RemoteClient(fd);
}

std::optional<RemoteClient> RemoteClient::ConnectOrStart(const std::string& socket_path,
                                                         const std::vector<std::string>& command,
                                                         std::chrono::milliseconds bound, pid_t* started) {
  if (auto client = Connect(socket_path)) return client;
  if (command.empty()) return std::nullopt;
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  if (started) *started = pid;
  // The program makes its socket once it is ready; until then a connection
  // is refused, and asking again is all a client can do.
  const auto end = std::chrono::steady_clock::now() + bound;
  while (std::chrono::steady_clock::now() < end) {
    if (auto client = Connect(socket_path)) return client;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

RemoteClient::RemoteClient(RemoteClient&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), handler_(std::move(other.handler_)) {}

RemoteClient& RemoteClient::operator=(RemoteClient&& other) noexcept {
  std::swap(fd_, other.fd_);
  std::swap(handler_, other.handler_);
  return *this;
}

RemoteClient::~RemoteClient() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<Reply> RemoteClient::Call(const Request& request) {
  std::vector<std::uint8_t> frame;
  if (!WriteFrame(fd_, EncodeRequest(request))) return std::nullopt;
  for (;;) {
    if (!ReadFrame(fd_, frame)) return std::nullopt;
    if (frame[0] == static_cast<std::uint8_t>(Op::kReply)) return DecodeReply(request.op, frame);
    if (!Answer(frame)) return std::nullopt;
  }
}

bool RemoteClient::ServeCallback() {
  std::vector<std::uint8_t> frame;
  return ReadFrame(fd_, frame) && Answer(frame);
}

bool RemoteClient::Answer(const std::vector<std::uint8_t>& frame) {
  std::optional<Request> callback = DecodeRequest(frame);
  if (!callback || callback->op != Op::kCallback) return false;
  Reply reply{.hr = E_NOTIMPL};
  if (handler_) reply = handler_(*callback);
  return WriteFrame(fd_, EncodeReply(Op::kCallback, reply));
}

std::optional<Reply> RemoteClient::Advise(std::uint32_t handle, const GUID& events) {
  Request request;
  request.op = Op::kAdvise;
  request.handle = handle;
  request.iid = events;
  return Call(request);
}

std::optional<Reply> RemoteClient::Create(const GUID& clsid) {
  Request request;
  request.op = Op::kCreate;
  request.clsid = clsid;
  return Call(request);
}

std::optional<Reply> RemoteClient::Invoke(std::uint32_t handle, LONG dispid, WORD flags,
                                          std::vector<WireValue> args) {
  Request request;
  request.op = Op::kInvoke;
  request.handle = handle;
  request.dispid = dispid;
  request.flags = flags;
  request.args = std::move(args);
  return Call(request);
}

std::optional<Reply> RemoteClient::GetIDsOfNames(std::uint32_t handle, std::vector<std::string> names) {
  Request request;
  request.op = Op::kGetIDsOfNames;
  request.handle = handle;
  request.names = std::move(names);
  return Call(request);
}

std::optional<Reply> RemoteClient::Release(std::uint32_t handle) {
  Request request;
  request.op = Op::kRelease;
  request.handle = handle;
  return Call(request);
}

}  // namespace kelo::com::remote
