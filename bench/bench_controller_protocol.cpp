// The controller's client protocol over loopback: requests per second and
// the time of a round (one request on every connection) for the version
// code and for an unknown code (followed by a version request, since it
// gets no reply), with 1, 16 and 200 connections; beside a minimal peer
// with the same framing that answers on its own thread without queue or
// dispatcher. "RoundBesideMinimalPeer" times the two in turn in one run
// (wall clock) and gives the peer's time over ours.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/loopback_controller.h"
#include "bench/paired_timing.h"
#include "controller/core/client_check.h"
#include "controller/core/controller.h"
#include "controller/core/controller_server.h"
#include "controller/core/framing.h"
#include "controller/core/request_codes.h"
#include "controller/core/testing/fixture_set.h"
#include "controller/core/testing/loop_runner.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

using testing::QuietUi;

constexpr std::uint8_t kUnknownCode = 250;

bool ReadFrame(int fd);

// A port served while the benchmark waits for its replies.
class Target {
 public:
  virtual ~Target() = default;
  virtual int port() const = 0;
  // Reads one reply on every connection; false when one is missing.
  virtual bool ReadReplies(const std::vector<int>& fds) {
    for (int fd : fds)
      if (!ReadFrame(fd)) return false;
    return true;
  }
};

// The controller's core, its event loop run on this thread while the
// replies are read.
class ControllerTarget : public Target {
 public:
  ControllerTarget() {
    testing::WriteLoopbackSettings(data_.path());
    ControllerOptions options;
    options.data_path = data_.path();
    controller_ = std::make_unique<CController>(options, ui_);
    controller_->Start();
  }
  int port() const override { return controller_->server().tcp_port(); }

  void Pump() {
    loop_.DispatchTimeout(1);
    wxTheApp->ProcessPendingEvents();
  }

  bool ReadReplies(const std::vector<int>& fds) override {
    std::vector<Bytes> gathered(fds.size());
    std::size_t complete = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (complete < fds.size()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Pump();
      for (std::size_t i = 0; i < fds.size(); ++i) {
        std::uint8_t chunk[4096];
        const ssize_t got = ::recv(fds[i], chunk, sizeof chunk, MSG_DONTWAIT);
        if (got <= 0) continue;
        gathered[i].insert(gathered[i].end(), chunk, chunk + got);
        if (gathered[i].size() == EncodeTextFrame(kVersionText).size()) ++complete;
      }
    }
    return true;
  }

 private:
  // Before the loop is made.
  bool toolkit_ = testing::InitialiseToolkit();
  wxConsoleEventLoop loop_;
  wxEventLoopActivator active_{&loop_};
  kelo::sys::testing::TempFolder data_{"bench_controller"};
  QuietUi ui_;
  std::unique_ptr<CController> controller_;
};

// The same framing answered at once on one polling thread.
class MinimalPeer : public Target {
 public:
  MinimalPeer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, SOMAXCONN);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~MinimalPeer() override {
    stop_ = true;
    thread_.join();
    for (const pollfd& entry : fds_) ::close(entry.fd);
  }
  int port() const override { return port_; }

 private:
  void Serve() {
    fds_.push_back({listener_, POLLIN, 0});
    const Bytes nonce = EncodeFrame(Bytes(kNonceLength, 1));
    const Bytes version = EncodeTextFrame(kVersionText);
    while (!stop_) {
      if (::poll(fds_.data(), fds_.size(), 5) <= 0) continue;
      for (std::size_t i = fds_.size(); i-- > 0;) {
        if ((fds_[i].revents & POLLIN) == 0) continue;
        if (fds_[i].fd == listener_) {
          const int client = ::accept(listener_, nullptr, nullptr);
          ::send(client, nonce.data(), nonce.size(), MSG_NOSIGNAL);
          fds_.push_back({client, POLLIN, 0});
          continue;
        }
        std::uint8_t codes[256];
        const ssize_t got = ::recv(fds_[i].fd, codes, sizeof codes, 0);
        for (ssize_t c = 0; c < got; ++c)
          if (codes[c] == kSendVersion) ::send(fds_[i].fd, version.data(), version.size(), MSG_NOSIGNAL);
      }
    }
  }

  int listener_ = -1;
  int port_ = 0;
  std::vector<pollfd> fds_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
};

bool ReadFrame(int fd) {
  Bytes head(8);
  if (::recv(fd, head.data(), head.size(), MSG_WAITALL) != 8) return false;
  const std::uint32_t length = head[4] | head[5] << 8 | head[6] << 16 | static_cast<std::uint32_t>(head[7]) << 24;
  Bytes rest(length + 8);
  return ::recv(fd, rest.data(), rest.size(), MSG_WAITALL) == static_cast<ssize_t>(rest.size());
}

std::vector<int> Connect(Target& target, int count) {
  const int port = target.port();
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) fds.push_back(bench::ConnectLoopback(port));
  // The controller sends each nonce in one piece once its loop has run.
  if (auto* controller = dynamic_cast<ControllerTarget*>(&target)) {
    for (int fd : fds) {
      pollfd ready{fd, POLLIN, 0};
      while (::poll(&ready, 1, 0) == 0) controller->Pump();
      ReadFrame(fd);
    }
  } else {
    for (int fd : fds) ReadFrame(fd);
  }
  return fds;
}

// Sends one request on every connection and reads the replies.
bool Round(Target& target, const std::vector<int>& fds, const std::vector<std::uint8_t>& request) {
  for (int fd : fds) ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  return target.ReadReplies(fds);
}

template <class TargetType>
void BM_Round(benchmark::State& state, std::uint8_t code) {
  TargetType target;
  const std::vector<int> fds = Connect(target, static_cast<int>(state.range(0)));
  const std::vector<std::uint8_t> request =
      code == kSendVersion ? std::vector<std::uint8_t>{kSendVersion} : std::vector<std::uint8_t>{code, kSendVersion};
  for (auto _ : state) {
    if (!Round(target, fds, request)) state.SkipWithError("no reply");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fds.size()));
  for (int fd : fds) ::close(fd);
}

// The controller's round and the minimal peer's in turn, each on connections
// of its own; wall clock, since the peer answers on a thread of its own.
void BM_RoundBesideMinimalPeer(benchmark::State& state, std::uint8_t code) {
  ControllerTarget controller;
  MinimalPeer peer;
  const int connections = static_cast<int>(state.range(0));
  const std::vector<int> controller_fds = Connect(controller, connections);
  const std::vector<int> peer_fds = Connect(peer, connections);
  const std::vector<std::uint8_t> request =
      code == kSendVersion ? std::vector<std::uint8_t>{kSendVersion} : std::vector<std::uint8_t>{code, kSendVersion};
  bench::LabelPair(state, "a minimal peer with the same framing",
                   "wall clock of a round; the controller's loop pumped on this thread, the peer's on its own");
  bench::RunPairedOn(
      state, bench::WallSeconds, [&] { return Round(controller, controller_fds, request); },
      [&] { return Round(peer, peer_fds, request); });
  for (int fd : controller_fds) ::close(fd);
  for (int fd : peer_fds) ::close(fd);
}

void BM_ControllerVersion(benchmark::State& state) { BM_Round<ControllerTarget>(state, kSendVersion); }
void BM_ControllerUnknown(benchmark::State& state) { BM_Round<ControllerTarget>(state, kUnknownCode); }
void BM_MinimalPeerVersion(benchmark::State& state) { BM_Round<MinimalPeer>(state, kSendVersion); }
void BM_MinimalPeerUnknown(benchmark::State& state) { BM_Round<MinimalPeer>(state, kUnknownCode); }

BENCHMARK(BM_ControllerVersion)->Arg(1)->Arg(16)->Arg(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ControllerUnknown)->Arg(1)->Arg(16)->Arg(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinimalPeerVersion)->Arg(1)->Arg(16)->Arg(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MinimalPeerUnknown)->Arg(1)->Arg(16)->Arg(200)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoundBesideMinimalPeer, version, kSendVersion)
    ->Arg(1)
    ->Arg(16)
    ->Arg(200)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RoundBesideMinimalPeer, unknown_code, kUnknownCode)
    ->Arg(1)
    ->Arg(16)
    ->Arg(200)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelo::controller

KELO_BENCH_MAIN();
