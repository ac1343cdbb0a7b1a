// A controller of the benchmarks on a fixture set, on free loopback ports,
// its loop run on the benchmark's thread while replies are awaited, and
// checked connections to it: requests go out on many connections at once
// and the replies are gathered as they come, so that the controller serves
// its clients as it would serve a practice's.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/companion/wire/client_check.h"
#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/controller_server.h"
#include "kits/companion/wire/framing.h"
#include "programs/kelocontroller/core/testing/fixture_set.h"
#include "kits/companion/testing/loop_runner.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::bench {

using kelo::controller::Bytes;
using kelo::controller::CController;
using kelo::controller::ControllerOptions;

// A connection to the port on loopback, without delay for small writes;
// -1 when it failed.
inline int ConnectLoopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  ::close(fd);
  return -1;
}

// What ends a reply: one frame, or the connection's close after a bulk
// transfer.
enum class ReplyEnd { kFrame, kClose };

struct Exchange {
  int fd = -1;
  Bytes request;
  Bytes reply;
  bool done = false;
};

class LoopbackController {
 public:
  // `make_set` makes the set's file, opened with `key`.
  LoopbackController(const char* name, const std::string& key,
                     const std::function<bool(const std::filesystem::path&)>& make_set)
      : data_(name) {
    ok_ = make_set(set_path());
    set_ = std::make_unique<kelo::controller::testing::FixtureSet>(set_path(), key);
    kelo::controller::testing::WriteLoopbackSettings(data_.path());
    ControllerOptions options;
    options.data_path = data_.path();
    options.client_key = key_;
    options.database = set_.get();
    options.job_folder = data_ / "jobs";
    controller_ = std::make_unique<CController>(options, ui_);
    controller_->Start();
    ok_ = ok_ && controller_->server().tcp_port() != 0;
  }
  LoopbackController(const LoopbackController&) = delete;
  LoopbackController& operator=(const LoopbackController&) = delete;

  std::filesystem::path set_path() const { return data_ / "set.db"; }
  bool ok() const { return ok_; }

  // A connection that passed the client check; -1 when none could be made.
  int Connect() {
    const int fd = ConnectLoopback(controller_->server().tcp_port());
    std::vector<Exchange> nonce(1);
    nonce[0].fd = fd;
    if (fd < 0 || !Gather(nonce, ReplyEnd::kFrame) || nonce[0].reply.size() != kelo::controller::kNonceLength + 16) {
      ::close(fd);
      return -1;
    }
    const Bytes proof = kelo::controller::EncodeFrame(kelo::controller::ClientProof(key_, Bytes(nonce[0].reply.begin() + 8, nonce[0].reply.end() - 8)));
    ::send(fd, proof.data(), proof.size(), MSG_NOSIGNAL);
    return fd;
  }

  // Sends every request, then serves the controller until every reply has
  // come; false when one did not within the bound.
  bool Run(std::vector<Exchange>& exchanges, ReplyEnd end) {
    for (Exchange& exchange : exchanges) {
      exchange.reply.clear();
      exchange.done = false;
      ::send(exchange.fd, exchange.request.data(), exchange.request.size(), MSG_NOSIGNAL);
    }
    return Gather(exchanges, end);
  }

  // The text of a framed UTF-16 reply.
  static std::u16string TextOf(const Bytes& frame) {
    std::u16string text;
    if (frame.size() < 16) return text;
    for (std::size_t i = 8; i + 1 < frame.size() - 8; i += 2) text += static_cast<char16_t>(frame[i] | frame[i + 1] << 8);
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
  }

 private:
  static bool FrameComplete(const Bytes& gathered) {
    if (gathered.size() < 8) return false;
    const std::size_t length =
        gathered[4] | gathered[5] << 8 | gathered[6] << 16 | static_cast<std::size_t>(gathered[7]) << 24;
    return gathered.size() >= length + 16;
  }

  // Reads what has come on the connection; false when it was closed.
  static bool Take(Exchange& exchange) {
    std::uint8_t chunk[65536];
    for (;;) {
      const ssize_t got = ::recv(exchange.fd, chunk, sizeof chunk, MSG_DONTWAIT);
      if (got == 0) return false;
      if (got < 0) return true;
      exchange.reply.insert(exchange.reply.end(), chunk, chunk + got);
    }
  }

  bool Gather(std::vector<Exchange>& exchanges, ReplyEnd end) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::size_t left = exchanges.size();
    while (left > 0) {
      if (std::chrono::steady_clock::now() >= bound) return false;
      loop_.DispatchTimeout(1);
      wxTheApp->ProcessPendingEvents();
      for (Exchange& exchange : exchanges) {
        if (exchange.done) continue;
        const bool open = Take(exchange);
        exchange.done = !open || (end == ReplyEnd::kFrame && FrameComplete(exchange.reply));
        if (exchange.done) --left;
      }
    }
    return true;
  }

  bool toolkit_ = kelo::controller::testing::InitialiseToolkit();
  wxConsoleEventLoop loop_;
  wxEventLoopActivator active_{&loop_};
  kelo::sys::testing::TempFolder data_;
  Bytes key_ = Bytes(kelo::controller::kClientKeyLength, 7);
  kelo::controller::testing::QuietUi ui_;
  std::unique_ptr<kelo::controller::testing::FixtureSet> set_;
  std::unique_ptr<CController> controller_;
  bool ok_ = false;
};

}  // namespace kelo::bench
