// The controller's write handlers on a keyed file beside the `sqlcipher`
// command line on the same file in the same run: patient assignments (236:
// patient, visit, one set with a contained instrument, its load and status
// rows, a material, the journal row, one unit each) and treatment histories
// (254 of a patient with 20 visits) per second, the handlers called as the
// dispatcher calls them, and sent over loopback to the running controller
// by 1 and by 50 clients at once. The command line runs the same
// statements, a batch of them per process, its times including its start
// and key derivation. All times are wall-clock times.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench/loopback_controller.h"
#include "bench/paired_timing.h"
#include "programs/kelocontroller/assign/assignment.h"
#include "programs/kelocontroller/assign/history.h"
#include "kits/companion/wire/framing.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

namespace fs = std::filesystem;
using kelo::sqlite::Database;
using kelo::sqlite::testing::CipherShell;

// Opens the one file on each side: in MakeSet, in the fixture's own connection and on the command
// line, so all of them must pass this same key.
constexpr char kKey[] = "8070605040302010";
// Each start of the command line carries this many units, so its start and key derivation are
// spread over 100 assignments or histories. The paired runs give the handlers the same number per
// iteration, which keeps the two sides comparable.
constexpr int kCommandLineBatch = 100;

// Ends the whole run with status 1 at the first failure, also from inside a timed loop, so a
// failed call cannot pass as a fast one in the reported times.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_controller_assign: %s failed\n", what);
    std::exit(1);
  }
}

// The ids here are repeated in AssignmentRequest, AssignmentSql and HistoriesSql: process 12, load
// and counter 5, set 34 with its contained 36, single instrument 35, material 3. Change them
// together. The recursive query gives patient 1 visits 1 to 20, one a day; i = 7 becomes
// '2026-01-07 10:00:00', the zero padding keeping the order of the texts the order of the days.
// Each visit then gets one process row and one material row.
constexpr char kRows[] =
    "INSERT INTO tblInstruments(InstrID,InstrName,fkInstrStatID,InstrIsTemplate) VALUES(34,'Sieb',2,0),"
    "(35,'Pinzette',2,0),(36,'Kind',2,0);"
    "INSERT INTO tblInstrContains VALUES(34,36);"
    "INSERT INTO tblProcess(ProcID,ProcKeloID,ProcEnd,fkProcDeviceID) VALUES(12,'B204718','2026-01-30 09:10:11',1);"
    "INSERT INTO tblDevices(DevID,DevName) VALUES(1,'Autoklav');"
    "INSERT INTO tblLoad(LoadID,fkLoadProcID) VALUES(5,12);"
    "INSERT INTO tblLoadInstrument(fkLoadID,fkInstrID,CounterID) VALUES(5,34,5),(5,36,5);"
    "INSERT INTO tblMaterialManufacturer VALUES(1,'M','Hersteller','');"
    "INSERT INTO tblMaterial VALUES(3,'x','Tupfer',1);"
    "INSERT INTO tblPatients(PatID,PatNachname,PatVorname,PatBirthday) VALUES(1,'Muster','Eva','1970-02-01');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)"
    " INSERT INTO tblPatVDDS(PatVDDSID,fkPatID,PatVDDSDoctor,PatVDDSRemark,PatVDDSCreationTS)"
    " SELECT i, 1, 'Dr', 'R', '2026-01-' || printf('%02d', i) || ' 10:00:00' FROM n;"
    "INSERT INTO tblPatientProcess SELECT PatVDDSID, 12, 34, 5, 1 FROM tblPatVDDS;"
    "INSERT INTO tblPatientMaterial SELECT PatVDDSID, 3 FROM tblPatVDDS;";

// Stops with false at the first step that fails. All four schemas go into the one file, so the
// joins in HistoriesSql need no attached database, and the rows come last because their tables
// must exist first.
bool MakeSet(const fs::path& file) {
  Database db;
  if (!db.OpenKeyed(file.string(), kKey).ok()) return false;
  for (const char* name : {"PatData.db", "ProcData.db", "MastData.db", "SysData.db"}) {
    if (!data::ApplySchema(db, name).ok()) return false;
  }
  return db.Run(kRows).ok();
}

// One file for the handlers called directly, the running controller and
// the command line.
struct Fixture {
  // The order of the members matters: the controller is built first, since the path is taken from
  // it, and is destroyed last, after the direct connection has gone.
  kelo::bench::LoopbackController controller{"bench_controller_assign", kKey, MakeSet};
  fs::path file = controller.set_path();
  Database db;

  Fixture() {
    Check(controller.ok(), "controller");
    Check(db.OpenKeyed(file.string(), kKey).ok(), "open");
  }
};

// Built at the first call and kept to the end of the process. Every benchmark calls this ahead of
// its timed loop, so the set-up stays out of the times. The file is shared, so rows written by one
// benchmark are still there for the next.
Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

// The number goes into the first name only: n = 7 asks for "Bench, P7". The process, set, counter,
// part and material are the same in every request and must be among those kRows inserts.
std::u16string AssignmentRequest(int n) {
  return text::Utf8ToUtf16(
      "AppMode=1\nLASTNAME=Bench\nFIRSTNAME=P" + std::to_string(n) + "\nBIRTHDAY=1.2.1970\nTimestamp=2026-01-30\n"
      "Zugewiesene Chargen=<OrlanData><ChargenJob><Charge format='FMT_ORLAN' proc='12' id='34' counterid='5'"
      " templ='0'><Part id='35' counterid='5'/></Charge></ChargenJob></OrlanData>\n"
      "MAT_ASSIGN=<OrlanData><MatCheckJob option='1'><Material format='X'><MatID>3</MatID></Material>"
      "</MatCheckJob></OrlanData>\n");
}

// The context points at the fixture's connection and does not own it. The empty log function keeps
// the writing of log lines out of the times.
AssignContext AssignContextOf(Fixture& fixture) {
  AssignContext context;
  context.database = &fixture.db;
  context.log = [](const std::string&) {};
  return context;
}

HistoryContext HistoryContextOf(Fixture& fixture) {
  HistoryContext context;
  context.database = &fixture.db;
  context.log = [](const std::string&) {};
  return context;
}

// Each assignment names a patient of its own, numbered across the run.
bool Assign(const AssignContext& context, int* n) {
  return AssignPatient(context, AssignmentRequest(++*n)).reply == u"OK";
}

bool History(const HistoryContext& context) {
  const HistoryAnswer answer = PatientHistory(context, "ALL:Muster,Eva:1970-02-01:");
  // The text must also be longer than 100 characters, so a nearly empty answer stops the run even
  // when the handler reports no failure.
  return !answer.failed && answer.text.size() > 100;
}

void BM_Assign236(benchmark::State& state) {
  const AssignContext context = AssignContextOf(TheFixture());
  int n = 0;
  for (auto _ : state) Check(Assign(context, &n), "assignment");
  state.SetItemsProcessed(state.iterations());
}
// Wall-clock time also drives the items per second; the thread's CPU time would leave out waits
// for the disk.
BENCHMARK(BM_Assign236)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_History254(benchmark::State& state) {
  const HistoryContext context = HistoryContextOf(TheFixture());
  for (auto _ : state) Check(History(context), "history");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_History254)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The code is a single byte ahead of the frame and is not part of the text that EncodeTextFrame
// encodes.
Bytes Framed(std::uint8_t code, std::u16string_view text) {
  Bytes request{code};
  const Bytes message = EncodeTextFrame(text);
  request.insert(request.end(), message.begin(), message.end());
  return request;
}

// Every client sends one assignment at once on its own checked connection
// and waits for its "OK".
void BM_Loopback236(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  std::vector<kelo::bench::Exchange> clients(static_cast<std::size_t>(state.range(0)));
  // Connections are made before the timed loop and used again in every iteration, so the cost of
  // connecting is not in these times, unlike in BM_Loopback254.
  for (auto& client : clients) {
    client.fd = fixture.controller.Connect();
    Check(client.fd >= 0, "connection");
  }
  // Static because the library may call this function several times, for each client count and
  // repetition; the numbering goes on instead of starting again at 1.
  static int n = 0;
  for (auto _ : state) {
    for (auto& client : clients) client.request = Framed(kAssignPatient, AssignmentRequest(++n));
    // A reply counts as complete at the end of its frame, not at a close, which leaves the
    // connection open for the next iteration.
    Check(fixture.controller.Run(clients, kelo::bench::ReplyEnd::kFrame), "loopback assignments");
    for (const auto& client : clients) Check(kelo::bench::LoopbackController::TextOf(client.reply) == u"OK", "OK");
  }
  for (const auto& client : clients) ::close(client.fd);
  // One iteration is one assignment per client: 10 iterations with 50 clients count as 500 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Loopback236)->Arg(1)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

// The controller closes a connection after a history's stream, so each
// history takes a connection of its own, its client check included.
void BM_Loopback254(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  std::vector<kelo::bench::Exchange> clients(static_cast<std::size_t>(state.range(0)));
  // The same bytes serve every client, as a history changes nothing that would call for a new
  // request; they are built once, outside the times.
  const Bytes request = Framed(kChargeHistory, u"ALL:Muster,Eva:1970-02-01:");
  for (auto _ : state) {
    for (auto& client : clients) {
      client.fd = fixture.controller.Connect();
      Check(client.fd >= 0, "connection");
      client.request = request;
    }
    // Here the end of the reply is the controller's closing of the connection. This side's
    // descriptor still has to be closed below in each iteration, or 50 clients would use up 50
    // more every time round.
    Check(fixture.controller.Run(clients, kelo::bench::ReplyEnd::kClose), "loopback histories");
    for (const auto& client : clients) {
      Check(client.reply.size() > 100, "history stream");
      ::close(client.fd);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Loopback254)->Arg(1)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

// One assignment's statements as the command line runs them.
std::string AssignmentSql(int n) {
  // The prefix C and the last name 'Cli' keep these patients apart from the handlers' "Bench, P"
  // ones. Further down, the visit is looked up by max(PatVDDSID), since last_insert_rowid() may by
  // then belong to the tblPatientProcess row; BEGIN IMMEDIATE takes the write lock at the start,
  // so no other connection can add a visit in between.
  const std::string name = "'C" + std::to_string(n) + "'";
  return "BEGIN IMMEDIATE;"
         "INSERT INTO tblPatients(PatNachname,PatVorname,PatBirthday) SELECT 'Cli'," + name + ",'1970-02-01'"
         " WHERE NOT EXISTS (SELECT 1 FROM tblPatients WHERE PatNachname='Cli' AND PatVorname=" + name + ");"
         "INSERT INTO tblPatVDDS(fkPatID,PatVDDSCreationTS) VALUES(last_insert_rowid(),'2026-01-30');"
         "INSERT INTO tblPatientProcess VALUES(last_insert_rowid(),12,34,5,1);"
         "UPDATE tblLoadInstrument SET Used=1 WHERE fkLoadID=5 AND fkInstrID IN (34,36) AND CounterID=5;"
         "UPDATE tblInstruments SET fkInstrStatID=1 WHERE InstrID IN (34,36) AND InstrIsTemplate=0;"
         "INSERT INTO tblPatientProcess(fkPatVDDSID,fkPPProcID,fkPPInstrID,CounterID)"
         " VALUES((SELECT max(PatVDDSID) FROM tblPatVDDS),12,35,5);"
         "INSERT INTO tblPatientMaterial VALUES((SELECT max(PatVDDSID) FROM tblPatVDDS),3);"
         "INSERT INTO tblUpdateExch VALUES('tblInstruments',0,'UPDATE','SERVER','ORLAN');"
         "COMMIT;";
}

// Joins 100 separate transactions into one text for one process. The counter moves on by 100 a
// batch: C1 to C100, then C101 to C200.
bool AssignByCommandLine(const Fixture& fixture, int* n) {
  std::string sql;
  for (int i = 0; i < kCommandLineBatch; ++i) sql += AssignmentSql(++*n);
  return CipherShell(fixture.file, kKey, sql).status == 0;
}

void BM_CommandLine236(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  int n = 0;
  for (auto _ : state) Check(AssignByCommandLine(fixture, &n), "command line assignments");
  state.SetItemsProcessed(state.iterations() * kCommandLineBatch);
}
// The work is done in a process of its own, whose CPU time the benchmark's thread would not show,
// so only wall-clock time can measure it.
BENCHMARK(BM_CommandLine236)->UseRealTime()->Unit(benchmark::kMillisecond);

// Repeats one patient lookup and one joined query per history. The LEFT JOINs keep a visit whose
// instrument, device or material is missing; with the rows of kRows the join gives 20 rows, one a
// visit.
std::string HistoriesSql() {
  std::string sql;
  for (int i = 0; i < kCommandLineBatch; ++i) {
    sql +=
        "SELECT PatID FROM tblPatients WHERE PatNachname='Muster' AND PatVorname='Eva' AND PatBirthday='1970-02-01';"
        "SELECT v.PatVDDSID, v.PatVDDSCreationTS, p.ProcID, p.ProcKeloID, p.ProcEnd, i.InstrName, d.DevName,"
        " m.MatDescription, h.ManufacturerName FROM tblPatVDDS v JOIN tblPatientProcess pp ON pp.fkPatVDDSID ="
        " v.PatVDDSID JOIN tblProcess p ON p.ProcID = pp.fkPPProcID LEFT JOIN tblInstruments i ON i.InstrID ="
        " pp.fkPPInstrID LEFT JOIN tblDevices d ON d.DevID = p.fkProcDeviceID LEFT JOIN tblPatientMaterial pm ON"
        " pm.fkPatVDDSID = v.PatVDDSID LEFT JOIN tblMaterial m ON m.MatID = pm.fkMatID LEFT JOIN"
        " tblMaterialManufacturer h ON h.ManufacturerID = m.fkManufacturerID WHERE v.fkPatID = 1"
        " ORDER BY v.PatVDDSCreationTS;";
  }
  return sql;
}

void BM_CommandLine254(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  // Built once before the loop, so joining the texts is not timed; the assignments' text has new
  // names in each batch and is built inside it.
  const std::string sql = HistoriesSql();
  for (auto _ : state) Check(CipherShell(fixture.file, kKey, sql).status == 0, "command line histories");
  state.SetItemsProcessed(state.iterations() * kCommandLineBatch);
}
BENCHMARK(BM_CommandLine254)->UseRealTime()->Unit(benchmark::kMillisecond);

constexpr char kBatchTiming[] =
    "wall clock; ours a batch of handler calls on an open connection, the command line the same batch in one start,"
    " its start and key derivation included";

// The handlers and the command line in turn in each iteration, so that both
// see the same load.
void BM_Assign236BesideCommandLine(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  const AssignContext context = AssignContextOf(fixture);
  // Both sides draw on this one counter, each batch moving it on by 100. If the handlers take P1
  // to P100, the command line goes on with C101 to C200; the gaps do no harm, as only distinct
  // names are needed.
  int n = 0;
  kelo::bench::LabelPair(state, "sqlcipher command line", kBatchTiming);
  // The clock is given explicitly because the two sides work in different processes, which a
  // thread's CPU clock could not compare.
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds,
      [&] { return kelo::bench::Repeat(kCommandLineBatch, [&] { return Assign(context, &n); }); },
      [&] { return AssignByCommandLine(fixture, &n); });
}
BENCHMARK(BM_Assign236BesideCommandLine)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_History254BesideCommandLine(benchmark::State& state) {
  Fixture& fixture = TheFixture();
  const HistoryContext context = HistoryContextOf(fixture);
  const std::string sql = HistoriesSql();
  kelo::bench::LabelPair(state, "sqlcipher command line", kBatchTiming);
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds,
      [&] { return kelo::bench::Repeat(kCommandLineBatch, [&] { return History(context); }); },
      [&] { return CipherShell(fixture.file, kKey, sql).status == 0; });
}
BENCHMARK(BM_History254BesideCommandLine)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelo::controller::assign

// Stands after both namespaces are closed, since main has to be in the global namespace.
KELO_BENCH_MAIN();
