// A job server in its own process for the exchange tests, listening on the
// socket of a service until it is killed:
//
//   exchange_peer controller <service> <label job>   the controller's server:
//       the label job for charge "B204718" (else "NO_LOAD"), the same text
//       as the release job of item "rec1.dat"
//   exchange_peer fixture <service> <database>       the controller's server
//       with the label jobs the controller builds from the database
//   exchange_peer label <service> <label job>        the release dialog's
//   exchange_peer mute|odd|zeroless|oversized <service>
//       any topic; every request answered late (after twice the client's
//       time-out), or with 3 bytes, a text without its zero, 17 MiB
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/sckipc.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "kits/companion/jobs/job_server.h"
#include "kits/companion/jobs/label_job.h"
#include "kits/companion/jobs/job_socket.h"
#include "kits/companion/jobs/exchange_text.h"
#include "kits/companion/exchange/job_exchange_client.h"
#include "kits/companion/exchange/label_job_server.h"
#include "platform/text/code_page.h"

namespace {

class FixedRequests : public kelo::controller::JobRequests {
 public:
  explicit FixedRequests(std::string job) : job_(std::move(job)) {}
  std::string LabelJob(const std::string& charge) override { return charge == "B204718" ? job_ : "NO_LOAD"; }
  void QueueRequest(int, std::u16string) override {}

 private:
  std::string job_;
};

class DatabaseRequests : public kelo::controller::JobRequests {
 public:
  explicit DatabaseRequests(const kelo::sqlite::Database& database) : database_(database) {}
  std::string LabelJob(const std::string& charge) override {
    return kelo::controller::BuildLabelJob(&database_, charge, [](const std::string&) {}).text;
  }
  void QueueRequest(int, std::u16string) override {}

 private:
  const kelo::sqlite::Database& database_;
};

class FaultyConnection : public wxTCPConnection {
 public:
  explicit FaultyConnection(std::string mode) : mode_(std::move(mode)) {}

  const void* OnRequest(const wxString&, const wxString&, size_t* size, wxIPCFormat) override {
    reply_ = kelo::controller::EncodeExchangeText(u"late");
    if (mode_ == "mute") std::this_thread::sleep_for(std::chrono::seconds(2 * kelo::label::kExchangeTimeoutSeconds));
    if (mode_ == "odd") reply_.resize(3);
    if (mode_ == "zeroless") reply_.resize(reply_.size() - 2);
    if (mode_ == "oversized") reply_.assign(kelo::controller::kMaxExchangeBytes + 1024 * 1024, 'a');
    if (mode_ == "oversized") reply_.insert(reply_.end(), {0, 0});
    *size = reply_.size();
    return reply_.data();
  }
  // The server keeps its connections until it ends.
  bool OnDisconnect() override { return true; }

 private:
  std::string mode_;
  std::vector<char> reply_;
};

class FaultyServer : public wxTCPServer {
 public:
  explicit FaultyServer(std::string mode) : mode_(std::move(mode)) {}
  wxConnectionBase* OnAcceptConnection(const wxString&) override {
    connections_.push_back(std::make_unique<FaultyConnection>(mode_));
    return connections_.back().get();
  }

 private:
  std::string mode_;
  std::vector<std::unique_ptr<FaultyConnection>> connections_;
};

int Serve() {
  wxConsoleEventLoop loop;
  wxEventLoopActivator active(&loop);
  return loop.Run();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 3;
  const std::string mode = argv[1];
  const std::string service = argv[2];
  const std::string job = argc > 3 ? argv[3] : "";
  if (mode == "controller") {
    FixedRequests requests(job);
    kelo::controller::CIpcServer server(requests);
    server.jobs().Put("rec1.dat", kelo::text::Utf8ToUtf16(job));
    if (!server.Listen(kelo::controller::JobSocketFolder(), service)) return 4;
    return Serve();
  }
  if (mode == "fixture") {
    kelo::sqlite::Database database;
    if (!database.OpenKeyed(job, "").ok()) return 5;
    DatabaseRequests requests(database);
    kelo::controller::CIpcServer server(requests);
    if (!server.Listen(kelo::controller::JobSocketFolder(), service)) return 4;
    return Serve();
  }
  if (mode == "label" || mode == "label-for-another") {
    // "label-for-another" serves the peers of another account alone, so
    // that a test can be refused without a second account.
    const uid_t allowed = mode == "label" ? ::getuid() : ::getuid() + 1;
    kelo::label::CLabelJobServer server(kelo::text::Utf8ToUtf16(job), allowed);
    if (!server.Listen(service)) return 4;
    return Serve();
  }
  FaultyServer server(mode);
  if (!kelo::controller::MakePrivateFolder(kelo::controller::JobSocketFolder())) return 4;
  if (!server.Create(wxString::FromUTF8(kelo::controller::JobSocketPath(service).string()))) return 4;
  return Serve();
}
