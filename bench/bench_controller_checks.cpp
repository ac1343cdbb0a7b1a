// The usage check (request 190) over loopback against a controller whose
// set holds 10,000 instruments and 50,000 loads: checks per second on one
// checked connection, beside the version request (26) on the same
// connection (the protocol alone), and beside the sqlcipher command line
// running the same statements of the same checks on the same file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/loopback_controller.h"
#include "bench/paired_timing.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/wire/framing.h"
#include "kits/companion/wire/request_codes.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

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

// The controller with the fixture set and one checked connection to it.
class CheckedController {
 public:
  CheckedController()
      : controller_("bench_checks", "",
                    [](const std::filesystem::path& set) {
                      return sqlite::testing::CipherShell(set, "", kFixtureSql).status == 0;
                    }),
        fd_(controller_.Connect()) {}
  ~CheckedController() {
    if (fd_ >= 0) ::close(fd_);
  }
  CheckedController(const CheckedController&) = delete;
  CheckedController& operator=(const CheckedController&) = delete;

  std::filesystem::path set_path() const { return controller_.set_path(); }
  bool ok() const { return controller_.ok() && fd_ >= 0; }

  // The reply's text; empty when none came within the bound.
  std::u16string Ask(const Bytes& request) {
    std::vector<bench::Exchange> exchange(1);
    exchange[0].fd = fd_;
    exchange[0].request = request;
    if (!controller_.Run(exchange, bench::ReplyEnd::kFrame)) return {};
    return bench::LoopbackController::TextOf(exchange[0].reply);
  }

 private:
  bench::LoopbackController controller_;
  int fd_ = -1;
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

// One check of the next load's label; false unless it answered OK.
bool CheckUsage(CheckedController& controller, std::uint32_t* process) {
  const std::u16string reply = controller.Ask(UsageRequest(*process));
  *process = *process % kLoads + 1;
  return reply.substr(0, 3) == u"OK:";
}

void BM_UsageCheck(benchmark::State& state) {
  CheckedController& controller = Controller();
  if (!controller.ok()) state.SkipWithError("no fixture or no connection");
  std::uint32_t process = 1;
  for (auto _ : state) {
    if (!CheckUsage(controller, &process)) state.SkipWithError("the check did not answer OK");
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

std::string CheckBatch() {
  std::string batch;
  for (std::uint32_t process = 1; process <= kShellBatch; ++process) batch += CheckStatements(process * 37 % kLoads + 1);
  return batch;
}

void BM_CommandLineStatements(benchmark::State& state) {
  CheckedController& controller = Controller();
  if (!controller.ok()) state.SkipWithError("no fixture");
  const std::string batch = CheckBatch();
  for (auto _ : state) {
    const auto ran = sqlite::testing::CipherShell(controller.set_path(), "", batch);
    if (ran.status != 0) state.SkipWithError("the command line failed");
  }
  state.SetItemsProcessed(state.iterations() * kShellBatch);
}

// A batch of checks over loopback and the command line's batch of the same
// size in turn in each iteration, so that both see the same load.
void BM_UsageCheckBesideCommandLine(benchmark::State& state) {
  CheckedController& controller = Controller();
  if (!controller.ok()) {
    state.SkipWithError("no fixture or no connection");
    return;
  }
  const std::string batch = CheckBatch();
  std::uint32_t process = 1;
  bench::LabelPair(state, "sqlcipher command line",
                   "wall clock; ours a batch of checks on one checked connection, the command line the same"
                   " statements of as many checks in one start, its start included");
  bench::RunPairedOn(
      state, bench::WallSeconds,
      [&] { return bench::Repeat(kShellBatch, [&] { return CheckUsage(controller, &process); }); },
      [&] { return sqlite::testing::CipherShell(controller.set_path(), "", batch).status == 0; });
  state.SetItemsProcessed(state.iterations() * kShellBatch);
}

BENCHMARK(BM_UsageCheck)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VersionOnTheSameConnection)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandLineStatements)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UsageCheckBesideCommandLine)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelo::controller

KELO_BENCH_MAIN();
