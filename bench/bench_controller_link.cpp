// Requests and their replies through the controller's link thread to a
// scripted XML host over the remote layer, beside a bare liveness call of
// that layer to the same host: what the link's queue, thread and pending
// events add per request.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/ratio_line.h"
#include "kits/companion/link/pramix_host_ids.h"
#include "kits/companion/link/pramix_request.h"
#include "kits/companion/link/pramix_thread.h"
#include "platform/com/remote/client.h"
#include "platform/oleaut/dispatch.h"

// Times a request and its reply through the link thread, and a bare remote call, each against a
// scripted host process that the benchmark starts for itself. In the first benchmark, jobs go in
// through AddJob and come back as wx events, which Owner counts while Spin pumps them on the main
// thread. The second calls the remote client directly, with no queue or event in between. Either
// one ends with an error if its host is not ready.
extern char** environ;

namespace {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace fs = std::filesystem;
using kelo::controller::link::CPramixJob;
using kelo::controller::link::CPramixQueue;
using kelo::controller::link::CPramixThread;
using kelo::controller::link::PramixJobCode;
using kelo::controller::link::PramixJobPtr;

// The scripted host beside this program, on a socket of its own.
class Host {
 public:
  // The process id in the folder name keeps concurrent runs apart. The socket's appearance is the
  // sign that the host is up, so the constructor polls for it every 10 ms, for at most 30 seconds,
  // and leaves the verdict to ready().
  Host() : folder_(fs::temp_directory_path() / ("kelo_bench_link_" + std::to_string(::getpid()))) {
    const std::string program = (fs::read_symlink("/proc/self/exe").parent_path() /
                                 "controller_link_scripted_host").string();
    socket_ = (folder_ / "automation").string();
    std::string script = "answer";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), socket_.data(), script.data(), nullptr};
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (pid_ > 0 && !fs::exists(socket_) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~Host() {
    // The guard matters: kill with -1 would signal every process this user may signal, not just a
    // missing child.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      // Reaps the child, so that no zombie stays behind and the host has ended before its folder
      // is removed.
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    fs::remove_all(folder_, ignored);
  }
  bool ready() const { return pid_ > 0 && fs::exists(socket_); }
  const std::string& socket() const { return socket_; }

 private:
  fs::path folder_;
  std::string socket_;
  pid_t pid_ = -1;
};

class Owner : public wxEvtHandler {
 public:
  Owner() { Bind(kelo::controller::link::EVT_PRAMIX_JOB, &Owner::OnJob, this); }
  int results = 0;
  int replies = 0;

 private:
  void OnJob(wxThreadEvent& event) {
    const PramixJobPtr job = event.GetPayload<PramixJobPtr>();
    if (job->GetCode() == PramixJobCode::kRequest) ++results;
    if (job->GetCode() == PramixJobCode::kResponse) ++replies;
  }
};

// Pumps events without sleeping, since a pause would be added to the measured time. Returns false
// once 30 seconds pass without the condition holding.
template <class Condition>
bool Spin(Condition&& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    wxTheApp->ProcessPendingEvents();
  }
  return true;
}

void BM_RequestAndReplyThroughTheLinkThread(benchmark::State& state) {
  Host host;
  if (!host.ready()) return state.SkipWithError("no host");
  // Declared before the link, so it is destroyed after the link pointer that reports to it.
  Owner owner;
  CManagedObjectPtr<CPramixThread> link = MakeManaged<CPramixThread>(host.socket());
  link->Start(MakeManaged<CPramixQueue>(&owner));
  std::int32_t counter = 0;
  // Built once outside the loop, so that composing the text is not timed.
  kelo::controller::link::CPramixRequest request("0000ABCD", counter, 3004);
  request.Build("R/2026/0815.vsf");
  link->AddJob(MakeManaged<CPramixJob>(PramixJobCode::kConnect, kelo::controller::link::kJobValueBlank), true);
  for (auto _ : state) {
    // Taken before the job is queued, so that a fast reply still counts: with 4 replies so far,
    // the wait ends at the fifth.
    const int replies = owner.replies;
    link->AddJob(MakeManaged<CPramixJob>(PramixJobCode::kRequest, kelo::controller::link::kJobValueBlank, request.text()), true);
    if (!Spin([&] { return owner.replies > replies; })) return state.SkipWithError("no reply");
  }
  state.SetItemsProcessed(state.iterations());
  link->StopLink();
  wxTheApp->ProcessPendingEvents();
}
// Wall clock, because the work is done on other threads and in another process, which this
// thread's CPU time would miss.
BENCHMARK(BM_RequestAndReplyThroughTheLinkThread)->UseRealTime();

void BM_BareInvokeToTheSameHost(benchmark::State& state) {
  Host host;
  if (!host.ready()) return state.SkipWithError("no host");
  auto client = kelo::com::remote::RemoteClient::Connect(host.socket());
  auto created = client ? client->Create(kelo::controller::link::kXmlHostClass) : std::nullopt;
  if (!created) return state.SkipWithError("no host object");
  for (auto _ : state) {
    auto reply = client->Invoke(created->handle, kelo::controller::link::kDispidGetState, DISPATCH_METHOD, {});
    benchmark::DoNotOptimize(reply);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareInvokeToTheSameHost)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // The toolkit owns the application object it is handed.
  wxApp::SetInstance(new wxAppConsole);
  // Must outlive the benchmarks, as Spin needs wxTheApp.
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 1;
  return kelo::bench::RunBenchmarksWithoutPeer(
      argc, argv,
      "the bare call beside the link is this system's own remote layer, the floor of what the link adds, not an outside"
      " program doing the same work; wall clock per request and reply");
}
