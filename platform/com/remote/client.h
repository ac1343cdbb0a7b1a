// The client side of the served objects, for other programs and tests: a
// connection to the program's socket and the calls over it, one at a time.
// Handles name objects in the server's table of this connection; closing
// the connection lets go of all of them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/remote/wire.h"

namespace kelo::com::remote {

class RemoteClient {
 public:
  // Null when nothing listens on the path.
  static std::optional<RemoteClient> Connect(const std::string& socket_path);
  // Connects, and when nothing listens starts the program's command (its
  // registered local server) and waits at most the bound for its socket.
  // The started process's id goes to *started, for a caller that reaps it.
  static std::optional<RemoteClient> ConnectOrStart(const std::string& socket_path,
                                                    const std::vector<std::string>& command,
                                                    std::chrono::milliseconds bound, pid_t* started = nullptr);

  RemoteClient(RemoteClient&& other) noexcept;
  RemoteClient& operator=(RemoteClient&& other) noexcept;
  RemoteClient(const RemoteClient&) = delete;
  RemoteClient& operator=(const RemoteClient&) = delete;
  ~RemoteClient();

  // Answers the server's callbacks to this client's sinks, while a call of
  // the client waits and in ServeCallback; without one they fail E_NOTIMPL.
  using CallbackHandler = std::function<Reply(const Request& callback)>;
  void SetCallbackHandler(CallbackHandler handler) { handler_ = std::move(handler); }
  // Waits for one callback and answers it; false when the connection ended.
  bool ServeCallback();

  // A reply, or null when the connection ended (the server refused this
  // peer, a frame, or went away).
  std::optional<Reply> Call(const Request& request);

  std::optional<Reply> Create(const GUID& clsid);
  std::optional<Reply> Invoke(std::uint32_t handle, LONG dispid, WORD flags, std::vector<WireValue> args);
  std::optional<Reply> GetIDsOfNames(std::uint32_t handle, std::vector<std::string> names);
  std::optional<Reply> Release(std::uint32_t handle);
  // The reply's handle numbers the sink in the callbacks.
  std::optional<Reply> Advise(std::uint32_t handle, const GUID& events);

  int fd() const { return fd_; }

 private:
  explicit RemoteClient(int fd) : fd_(fd) {}
  bool Answer(const std::vector<std::uint8_t>& frame);

  int fd_ = -1;
  CallbackHandler handler_;
};

}  // namespace kelo::com::remote
