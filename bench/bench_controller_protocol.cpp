// The controller's client protocol over loopback beside a minimal peer with
// the same framing that answers at once, without queue or dispatcher: the
// time of a round (one request on every connection, then every reply read)
// for the version code and for an unknown code (followed by a version
// request, since it gets no reply), with 1, 16 and 200 connections.
//
// Both sides are served alike, each on a thread of its own that blocks until
// its sockets are ready: the controller in its event loop, run as the
// program runs it on the main thread (its timers must live there), the peer
// in a poll loop. The benchmarks run on a client thread that does the same
// for both: it sends, then waits for each reply in turn. The client keeps
// to the first core the run may use and both serving threads to the
// second, so that the scheduler places neither side better than the
// other. Each iteration is one trial of the same number of rounds on
// either side, timed by the wall clock; the ratios are the peer's time
// over ours per trial.
#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <exception>
#include <cstdint>
#include <future>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "bench/loopback_controller.h"
#include "bench/paired_timing.h"
#include "kits/companion/wire/client_check.h"
#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/controller_server.h"
#include "kits/companion/wire/framing.h"
#include "kits/companion/wire/request_codes.h"
#include "programs/kelocontroller/core/testing/fixture_set.h"
#include "kits/companion/testing/loop_runner.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

constexpr std::uint8_t kUnknownCode = 250;
// Requests a trial sends over all its connections, so that a trial of one
// connection is not lost in the clock's and the scheduler's noise.
constexpr int kRequestsPerTrial = 1000;
constexpr int kTrials = 30;

// The CPU seconds a thread has used so far, by its clock.
double CpuSeconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

clockid_t ClockOf(pthread_t thread) {
  clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
  ::pthread_getcpuclockid(thread, &clock);
  return clock;
}

// The cores of the run: the client on one, both serving threads on
// another, so that neither side is served from the client's core (a
// reply that wakes a thread on its own core comes back sooner) and each
// side's trial meets the same placement. One core allowed: all on it.
struct Cores {
  int client = -1;
  int serving = -1;
};

Cores CoresOfRun() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return {};
  std::vector<int> cores;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) cores.push_back(cpu);
  if (cores.empty()) return {};
  return {cores.front(), cores.size() > 1 ? cores[1] : cores.front()};
}

void PinThisThread(int cpu) {
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  ::pthread_setaffinity_np(::pthread_self(), sizeof one, &one);
}

cpu_set_t CoresOfThisThread() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  ::pthread_getaffinity_np(::pthread_self(), sizeof cores, &cores);
  return cores;
}

// Runs the call on the event loop's thread and returns once it has run.
template <class Call>
void OnLoop(Call&& call) {
  std::promise<void> done;
  wxTheApp->CallAfter([&] {
    call();
    done.set_value();
  });
  done.get_future().wait();
}

// The controller's core on the event loop, made and ended on its thread.
class ControllerSide {
 public:
  ControllerSide() {
    OnLoop([this] {
      testing::WriteLoopbackSettings(data_.path());
      ControllerOptions options;
      options.data_path = data_.path();
      controller_ = std::make_unique<CController>(options, ui_);
      controller_->Start();
      port_ = controller_->server().tcp_port();
      serving_clock_ = ClockOf(::pthread_self());
      serving_cores_ = CoresOfThisThread();
    });
  }
  ~ControllerSide() {
    OnLoop([this] { controller_.reset(); });
  }
  ControllerSide(const ControllerSide&) = delete;
  ControllerSide& operator=(const ControllerSide&) = delete;

  int port() const { return port_; }
  // The CPU time of the thread that serves the connections.
  double ServingSeconds() const { return CpuSeconds(serving_clock_); }
  // The cores that thread may run on.
  const cpu_set_t& serving_cores() const { return serving_cores_; }

 private:
  kelo::sys::testing::TempFolder data_{"bench_controller"};
  testing::QuietUi ui_;
  std::unique_ptr<CController> controller_;
  int port_ = 0;
  clockid_t serving_clock_ = CLOCK_THREAD_CPUTIME_ID;
  cpu_set_t serving_cores_{};
};

// The same framing answered at once on one polling thread, which runs on
// the cores it is given.
class MinimalPeer {
 public:
  explicit MinimalPeer(const cpu_set_t& cores) : cores_(cores) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, SOMAXCONN);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    if (::pipe(stop_) != 0) stop_[0] = stop_[1] = -1;
    thread_ = std::thread([this] { Serve(); });
    serving_clock_ = ClockOf(thread_.native_handle());
  }
  ~MinimalPeer() {
    const char stop = 0;
    if (::write(stop_[1], &stop, 1) != 1) std::terminate();
    thread_.join();
    for (const pollfd& entry : fds_) ::close(entry.fd);
    ::close(stop_[1]);
  }
  MinimalPeer(const MinimalPeer&) = delete;
  MinimalPeer& operator=(const MinimalPeer&) = delete;

  int port() const { return port_; }
  double ServingSeconds() const { return CpuSeconds(serving_clock_); }

 private:
  void Serve() {
    ::pthread_setaffinity_np(::pthread_self(), sizeof cores_, &cores_);
    fds_.push_back({stop_[0], POLLIN, 0});
    fds_.push_back({listener_, POLLIN, 0});
    const Bytes nonce = EncodeFrame(Bytes(kNonceLength, 1));
    const Bytes version = EncodeTextFrame(kVersionText);
    for (;;) {
      if (::poll(fds_.data(), fds_.size(), -1) <= 0) continue;
      if (fds_[0].revents != 0) return;
      for (std::size_t i = 1; i < fds_.size(); ++i) {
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

  cpu_set_t cores_;
  int listener_ = -1;
  int port_ = 0;
  int stop_[2] = {-1, -1};
  std::vector<pollfd> fds_;
  std::thread thread_;
  clockid_t serving_clock_ = CLOCK_THREAD_CPUTIME_ID;
};

// Waits for one whole frame on the connection; false when it did not come.
bool ReadFrame(int fd) {
  Bytes head(8);
  if (::recv(fd, head.data(), head.size(), MSG_WAITALL) != 8) return false;
  const std::uint32_t length = head[4] | head[5] << 8 | head[6] << 16 | static_cast<std::uint32_t>(head[7]) << 24;
  Bytes rest(length + 8);
  return ::recv(fd, rest.data(), rest.size(), MSG_WAITALL) == static_cast<ssize_t>(rest.size());
}

// Connections to the port, each past its nonce; empty when one failed.
// A side's client connections, closed when they go, so that a trial that
// ends early leaves no socket of either side open.
class Connections {
 public:
  explicit Connections(std::vector<int> fds) : fds_(std::move(fds)) {}
  ~Connections() {
    for (int fd : fds_) ::close(fd);
  }
  Connections(const Connections&) = delete;
  Connections& operator=(const Connections&) = delete;

  const std::vector<int>& fds() const { return fds_; }
  bool empty() const { return fds_.empty(); }

 private:
  std::vector<int> fds_;
};

// None when one of them could not be made.
std::vector<int> Connect(int port, int count) {
  std::vector<int> fds;
  for (int i = 0; i < count; ++i) {
    const int fd = bench::ConnectLoopback(port);
    if (fd < 0 || !ReadFrame(fd)) {
      if (fd >= 0) ::close(fd);
      for (int open : fds) ::close(open);
      return {};
    }
    fds.push_back(fd);
  }
  return fds;
}

// Rounds of one request on every connection, the replies read after all
// were sent; false when one did not come.
bool Rounds(const std::vector<int>& fds, const std::vector<std::uint8_t>& request, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    for (int fd : fds)
      if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
        return false;
    for (int fd : fds)
      if (!ReadFrame(fd)) return false;
  }
  return true;
}

void BM_RoundBesideMinimalPeer(benchmark::State& state, std::uint8_t code) {
  const int connections = static_cast<int>(state.range(0));
  const int rounds = std::max(1, kRequestsPerTrial / connections);
  ControllerSide controller;
  MinimalPeer peer(controller.serving_cores());
  const Connections controller_side(Connect(controller.port(), connections));
  const Connections peer_side(Connect(peer.port(), connections));
  const std::vector<int>& controller_fds = controller_side.fds();
  const std::vector<int>& peer_fds = peer_side.fds();
  if (controller_side.empty() || peer_side.empty()) {
    state.SkipWithError("no connection");
    return;
  }
  const std::vector<std::uint8_t> request =
      code == kSendVersion ? std::vector<std::uint8_t>{kSendVersion} : std::vector<std::uint8_t>{code, kSendVersion};
  bench::LabelPair(state, "a minimal peer with the same framing",
                   "wall clock of a trial of " + std::to_string(rounds) +
                       " rounds; each side served on a thread of its own, the client alike for both; the client on "
                       "the first core the run may use, both serving threads on the second");
  // Beside the wall clock: the CPU time the serving thread spent on each
  // request, which shows whether a side waits or works.
  double ours_serving = 0;
  double peer_serving = 0;
  auto serve = [&](auto& side, const std::vector<int>& fds, double& serving) {
    const double before = side.ServingSeconds();
    const bool answered = Rounds(fds, request, rounds);
    serving += side.ServingSeconds() - before;
    return answered;
  };
  // One untimed trial on each side first: the first rounds on new
  // connections are slower, and the controller's would always pay them,
  // since it goes first in every trial.
  if (!Rounds(controller_fds, request, rounds) || !Rounds(peer_fds, request, rounds)) {
    state.SkipWithError("no reply in the warm-up");
  } else {
    bench::RunPairedOn(
        state, bench::WallSeconds, [&] { return serve(controller, controller_fds, ours_serving); },
        [&] { return serve(peer, peer_fds, peer_serving); });
    const double requests = static_cast<double>(state.iterations()) * rounds * connections;
    state.counters["ours_serving_us"] = 1e6 * ours_serving / requests;
    state.counters["peer_serving_us"] = 1e6 * peer_serving / requests;
  }
}

BENCHMARK_CAPTURE(BM_RoundBesideMinimalPeer, version, kSendVersion)
    ->Arg(1)
    ->Arg(16)
    ->Arg(200)
    ->Iterations(kTrials)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RoundBesideMinimalPeer, unknown_code, kUnknownCode)
    ->Arg(1)
    ->Arg(16)
    ->Arg(200)
    ->Iterations(kTrials)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelo::controller

// The event loop holds the main thread, as in the program; the benchmarks
// run on a thread of their own and end the loop when they are done.
int main(int argc, char** argv) {
  const kelo::bench::RatioReport report = kelo::bench::RatioReportOf(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!kelo::controller::testing::InitialiseToolkit()) return 1;
  {
    using kelo::controller::PinThisThread;
    const kelo::controller::Cores cores = kelo::controller::CoresOfRun();
    wxConsoleEventLoop loop;
    wxEventLoopActivator active(&loop);
    std::thread client([&] {
      PinThisThread(cores.client);
      kelo::bench::RunWithRatioLines(report);
      wxTheApp->CallAfter([&loop] { loop.ScheduleExit(); });
    });
    PinThisThread(cores.serving);
    loop.Run();
    client.join();
  }
  benchmark::Shutdown();
  return 0;
}
