// The usage check (request 190) over loopback against a controller whose
// set holds 10,000 instruments and 50,000 loads: checks per second on one
// checked connection, beside the version request (26) on the same
// connection (the protocol alone), and beside the sqlcipher command line
// running the same statements of the same checks on the same file.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <memory>
#include <string>

#include "controller/codes/code128.h"
#include "controller/core/client_check.h"
#include "controller/core/controller.h"
#include "controller/core/controller_server.h"
#include "controller/core/framing.h"
#include "controller/core/request_codes.h"
#include "controller/core/testing/fixture_set.h"
#include "controller/core/testing/loop_runner.h"
#include "corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using testing::QuietUi;

constexpr int kInstruments = 10000;
constexpr int kLoads = 50000;
// Checks per run of the command line, so that its start weighs little.
constexpr int kShellBatch = 1000;

// One load per process; load p holds instrument p mod 10,000 + 1, sterile
// and in date; the first half of the instruments hold one each of the
// second half.
const char kFixtureSql[] =
    "CREATE TABLE tblProcess(ProcID INTEGER PRIMARY KEY, ProcKeloID TEXT, fkProcClearing INTEGER, ProcProgram TEXT);"
    "CREATE TABLE tblInstruments(InstrID INTEGER PRIMARY KEY, InstrScanID TEXT, fkProcIDLastReleased INTEGER,"
    " InstrName TEXT, InstrHasChildren INTEGER, fkInstrStatID INTEGER, InstrNoSterilising INTEGER);"
    "CREATE TABLE tblInstrContains(fkInstrParent INTEGER, fkInstrChild INTEGER);"
    "CREATE TABLE tblLoad(LoadID INTEGER PRIMARY KEY, fkLoadProcID INTEGER);"
    "CREATE TABLE tblLoadInstrument(fkLoadID INTEGER, fkInstrID INTEGER, ExpiryDate TEXT, CounterID INTEGER);"
    "CREATE INDEX LoadByProcess ON tblLoad(fkLoadProcID);"
    "CREATE INDEX LoadInstrumentByLoad ON tblLoadInstrument(fkLoadID, fkInstrID);"
    "CREATE INDEX ContainsByParent ON tblInstrContains(fkInstrParent);"
    "CREATE INDEX InstrumentByScan ON tblInstruments(InstrScanID);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<50000)"
    " INSERT INTO tblProcess SELECT i, printf('K%06d', i), 1, 'Programm ' || (i % 7) FROM n;"
    "INSERT INTO tblLoad SELECT ProcID, ProcID FROM tblProcess;"
    "INSERT INTO tblLoadInstrument SELECT ProcID, ProcID % 10000 + 1, '2999-01-01 00:00:00', 1 FROM tblProcess;"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<10000)"
    " INSERT INTO tblInstruments SELECT i, 'S' || i, i, 'Instrument ' || i, i <= 5000, 3, 0 FROM n;"
    "INSERT INTO tblInstrContains SELECT InstrID, InstrID + 5000 FROM tblInstruments WHERE InstrID <= 5000;";

std::uint32_t InstrumentOfLoad(std::uint32_t load) { return load % kInstruments + 1; }

std::string ChargeLabel(std::uint32_t process) {
  Code128 code;
  code.MakePair('C', process, InstrumentOfLoad(process));
  return std::string(code.digit_text());
}

// The controller with the fixture set, its loop run on this thread while
// a reply is awaited, and one checked connection to it.
class CheckedController {
 public:
  CheckedController() {
    const auto made = sqlite::testing::CipherShell(set_path(), "", kFixtureSql);
    ok_ = made.status == 0;
    set_ = std::make_unique<testing::FixtureSet>(set_path());
    testing::WriteLoopbackSettings(data_.path());
    ControllerOptions options;
    options.data_path = data_.path();
    options.client_key = key_;
    options.database = set_.get();
    options.job_folder = data_ / "jobs";
    controller_ = std::make_unique<CController>(options, ui_);
    controller_->Start();
    Connect();
  }
  ~CheckedController() {
    if (fd_ >= 0) ::close(fd_);
  }

  std::filesystem::path set_path() const { return data_ / "set.db"; }
  bool ok() const { return ok_; }

  // The reply's text; empty when none came within the bound.
  std::u16string Ask(const Bytes& request) {
    ::send(fd_, request.data(), request.size(), MSG_NOSIGNAL);
    const Bytes frame = ReadFrame();
    if (frame.size() < 16) return {};
    std::u16string text;
    for (std::size_t i = 8; i + 1 < frame.size() - 8; i += 2) text += static_cast<char16_t>(frame[i] | frame[i + 1] << 8);
    while (!text.empty() && text.back() == u'\0') text.pop_back();
    return text;
  }

 private:
  void Pump() {
    loop_.DispatchTimeout(1);
    wxTheApp->ProcessPendingEvents();
  }

  Bytes ReadFrame() {
    Bytes gathered;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      if (gathered.size() >= 8) {
        const std::size_t length =
            gathered[4] | gathered[5] << 8 | gathered[6] << 16 | static_cast<std::size_t>(gathered[7]) << 24;
        if (gathered.size() >= length + 16) return gathered;
      }
      Pump();
      std::uint8_t chunk[65536];
      const ssize_t got = ::recv(fd_, chunk, sizeof chunk, MSG_DONTWAIT);
      if (got > 0) gathered.insert(gathered.end(), chunk, chunk + got);
    }
    return {};
  }

  void Connect() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    const int on = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(controller_->server().tcp_port()));
    ok_ = ok_ && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const Bytes nonce_frame = ReadFrame();
    ok_ = ok_ && nonce_frame.size() == kNonceLength + 16;
    if (!ok_) return;
    const Bytes nonce(nonce_frame.begin() + 8, nonce_frame.end() - 8);
    const Bytes proof = EncodeFrame(ClientProof(key_, nonce));
    ::send(fd_, proof.data(), proof.size(), MSG_NOSIGNAL);
  }

  bool toolkit_ = testing::InitialiseToolkit();
  wxConsoleEventLoop loop_;
  wxEventLoopActivator active_{&loop_};
  kelo::sys::testing::TempFolder data_{"bench_checks"};
  Bytes key_ = Bytes(kClientKeyLength, 7);
  QuietUi ui_;
  std::unique_ptr<testing::FixtureSet> set_;
  std::unique_ptr<CController> controller_;
  int fd_ = -1;
  bool ok_ = false;
};

CheckedController& Controller() {
  static CheckedController controller;
  return controller;
}

Bytes UsageRequest(std::uint32_t process) {
  Bytes request{kCheckUsage};
  const Bytes message = EncodeTextFrame(u"FMT_ORLAN\x03" + text::Utf8ToUtf16(ChargeLabel(process)));
  request.insert(request.end(), message.begin(), message.end());
  return request;
}

void BM_UsageCheck(benchmark::State& state) {
  CheckedController& controller = Controller();
  if (!controller.ok()) state.SkipWithError("no fixture or no connection");
  std::uint32_t process = 1;
  for (auto _ : state) {
    const std::u16string reply = controller.Ask(UsageRequest(process));
    if (reply.substr(0, 3) != u"OK:") state.SkipWithError("the check did not answer OK");
    process = process % kLoads + 1;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VersionOnTheSameConnection(benchmark::State& state) {
  CheckedController& controller = Controller();
  if (!controller.ok()) state.SkipWithError("no fixture or no connection");
  const Bytes request{kSendVersion};
  for (auto _ : state) {
    if (controller.Ask(request) != kVersionText) state.SkipWithError("no version");
  }
  state.SetItemsProcessed(state.iterations());
}

// The statements one check of a charge label runs, with its numbers.
std::string CheckStatements(std::uint32_t process) {
  const std::string p = std::to_string(process);
  const std::string i = std::to_string(InstrumentOfLoad(process));
  return "SELECT fkProcClearing FROM tblProcess WHERE ProcID=" + p + " LIMIT 1;" +
         "SELECT LoadID FROM tblLoad WHERE fkLoadProcID=" + p + ";" +
         "SELECT ExpiryDate,CounterID FROM tblLoadInstrument WHERE fkLoadID=" + p + " AND fkInstrID=" + i + ";" +
         "SELECT InstrName,InstrHasChildren,fkInstrStatID,InstrNoSterilising FROM tblInstruments WHERE InstrID=" + i +
         ";" +
         "SELECT InstrName,InstrID,InstrHasChildren FROM tblInstruments INNER JOIN tblInstrContains"
         " ON InstrID=fkInstrChild WHERE fkInstrParent=" +
         i + ";\n";
}

void BM_CommandLineStatements(benchmark::State& state) {
  CheckedController& controller = Controller();
  if (!controller.ok()) state.SkipWithError("no fixture");
  std::string batch;
  for (std::uint32_t process = 1; process <= kShellBatch; ++process) batch += CheckStatements(process * 37 % kLoads + 1);
  for (auto _ : state) {
    const auto ran = sqlite::testing::CipherShell(controller.set_path(), "", batch);
    if (ran.status != 0) state.SkipWithError("the command line failed");
  }
  state.SetItemsProcessed(state.iterations() * kShellBatch);
}

BENCHMARK(BM_UsageCheck)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VersionOnTheSameConnection)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandLineStatements)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelo::controller

BENCHMARK_MAIN();
