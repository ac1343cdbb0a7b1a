// The link's record stage into a process table of 100,000 rows: record
// contents written per second (each record its own transaction of bound
// statements, as the link writes it with the pacing off), new records and
// updates of unfinished ones, beside the sqlcipher command line running
// the same inserts and updates, one transaction per record, on the same
// file in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/paired_timing.h"
#include "kits/companion/codes/kelo_data.h"
#include "programs/kelocontroller/core/record_sync.h"
#include "programs/kelocontroller/core/testing/sync_tables.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller {
namespace {

constexpr int kProcesses = 100000;
// Records per run of the command line, so that its start weighs little.
constexpr int kShellBatch = 500;

const std::string kFixtureSql =
    std::string(testing::kSyncTables) +
    "CREATE INDEX ProcessByFile ON tblProcess(ProcDatafile);"
    "CREATE INDEX RecordByPath ON PramixRecordList(PramixFullPath);"
    "CREATE INDEX DeviceByKey ON tblDevices(DevKeloID);"
    "CREATE INDEX UserByText ON tblUser(UserText);"
    "INSERT INTO tblDevices(DevID, DevName, DevKeloID, DevDeleted) VALUES(1, 'Washer 1', 'DEV-1', 0);"
    "INSERT INTO tblUser(UserID, UserText) VALUES(1, 'Kurz Ben');"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000)"
    " INSERT INTO tblProcess(ProcID, ProcKeloID, ProcDatafile, fkProcOutcome) SELECT i, 'C-' || i,"
    " printf('c:\\records\\%06d.vsf', i), 0 FROM n;"
    "INSERT INTO PramixRecordList SELECT printf('%06d.vsf', ProcID), ProcDatafile, 0 FROM tblProcess;";

class SyncFixture {
 public:
  SyncFixture() {
    ok_ = sqlite::testing::CipherShell(path(), "", kFixtureSql).status == 0 && database_.Open(path().string());
  }
  bool ok() const { return ok_; }
  std::filesystem::path path() const { return folder_.path() / "set.db"; }
  const sqlite::Database& database() const { return database_; }

 private:
  kelo::sys::testing::TempFolder folder_{"bench_sync"};
  sqlite::Database database_;
  bool ok_ = false;
};

std::string RecordFile(int number) {
  char path[40];
  std::snprintf(path, sizeof path, "C:\\RECORDS\\%06d.VSF", number);
  return path;
}

CKeloData Content(int number) {
  CKeloData data;
  data.Append(RecordFile(number), 3004);
  for (const auto& [id, value] : {std::pair<const char*, const char*>{"DevKeloID", "DEV-1"},
                                  {"D4", "Washer 1"},
                                  {"D12", "1207"},
                                  {"4", "05.03.2014 10:11:12"},
                                  {"5", "05.03.2014 11:12:13"},
                                  {"7", "Zyklus beendet"},
                                  {"8", "C-O'Neil"},
                                  {"9", "Vario TD"},
                                  {"C4", "In Ordnung"},
                                  {"C5", "ja"},
                                  {"C6", "Kurz Ben"}})
    data.Append(id, std::string(value));
  return data;
}

RecordWrite Released() {
  RecordWrite write;
  write.remote_release = true;
  write.now = "2026-12-31 01:02:03";
  return write;
}

// Records numbered past the table are new, those in it unfinished.
void WriteContents(benchmark::State& state, int first) {
  SyncFixture fixture;
  if (!fixture.ok()) state.SkipWithError("no fixture");
  const RecordWrite write = Released();
  int number = first;
  for (auto _ : state) {
    if (!WriteRecord(fixture.database(), Content(number++), write).written) state.SkipWithError("not written");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_NewRecordContents(benchmark::State& state) { WriteContents(state, kProcesses + 1); }
void BM_UnfinishedRecordContents(benchmark::State& state) { WriteContents(state, 1); }

// The statements the stage binds, as literals with the apostrophe doubled.
std::string ShellInsert(int number) {
  char sql[1024];
  std::snprintf(sql, sizeof sql,
                "BEGIN IMMEDIATE;SELECT ProcID FROM tblProcess WHERE ProcDatafile='c:\\records\\%06d.vsf';"
                "SELECT DevID FROM tblDevices WHERE DevKeloID='DEV-1';SELECT UserID FROM tblUser WHERE "
                "UserText='Kurz Ben';INSERT INTO tblProcess(ProcKeloID,ProcDeviceCycleID,ProcDatafile,ProcPDFFile,"
                "fkProcOutcome,fkProcClearing,fkProcStatus,ProcStart,ProcEnd,ProcProgram,ProcRemarks,ProcCreatedTS,"
                "fkProcDeviceID,fkProcPersID) VALUES('C-O''Neil','1207','c:\\records\\%06d.vsf',"
                "'c:\\records\\%06d.pdf',1,1,1,'2014-03-05 10:11:12','2014-03-05 11:12:13','Vario TD','',"
                "'2026-12-31 01:02:03',1,1);UPDATE PramixRecordList SET PramixProcEnd=1 WHERE "
                "PramixFullPath='c:\\records\\%06d.vsf';INSERT INTO PramixRecordList VALUES('%06d.vsf',"
                "'c:\\records\\%06d.vsf',1);COMMIT;\n",
                number, number, number, number, number, number);
  return sql;
}

std::string ShellUpdate(int number) {
  char sql[768];
  std::snprintf(sql, sizeof sql,
                "BEGIN IMMEDIATE;SELECT ProcID FROM tblProcess WHERE ProcDatafile='c:\\records\\%06d.vsf';"
                "UPDATE tblProcess SET ProcKeloID='C-O''Neil',fkProcClearing=1,fkProcStatus=1,"
                "ProcEnd='2014-03-05 11:12:13',ProcCreatedTS='2026-12-31 01:02:03' WHERE ProcID=%d;"
                "UPDATE PramixRecordList SET PramixProcEnd=1 WHERE PramixFullPath='c:\\records\\%06d.vsf';COMMIT;\n",
                number, number, number);
  return sql;
}

// One start of the command line with a batch of records from *number on.
bool RunShellBatch(const SyncFixture& fixture, bool inserts, int* number) {
  std::string batch = ".output /dev/null\n";
  for (int i = 0; i < kShellBatch; ++i, ++*number) batch += inserts ? ShellInsert(*number) : ShellUpdate(*number);
  return sqlite::testing::CipherShell(fixture.path(), "", batch).status == 0;
}

void ShellStatements(benchmark::State& state, bool inserts) {
  SyncFixture fixture;
  if (!fixture.ok()) state.SkipWithError("no fixture");
  int number = inserts ? kProcesses + 1 : 1;
  for (auto _ : state) {
    if (!RunShellBatch(fixture, inserts, &number)) state.SkipWithError("the command line failed");
  }
  state.SetItemsProcessed(state.iterations() * kShellBatch);
}

void BM_CommandLineInserts(benchmark::State& state) { ShellStatements(state, true); }
void BM_CommandLineUpdates(benchmark::State& state) { ShellStatements(state, false); }

// A batch on either side in turn in each iteration on one file, so that
// both see the same load; the two sides take records of their own: new ones
// from past the table, unfinished ones from either half of it.
void WriteContentsBesideCommandLine(benchmark::State& state, bool inserts) {
  SyncFixture fixture;
  if (!fixture.ok()) {
    state.SkipWithError("no fixture");
    return;
  }
  const RecordWrite write = Released();
  int ours = inserts ? kProcesses + 1 : 1;
  int peer = inserts ? 2 * kProcesses + 1 : kProcesses / 2 + 1;
  bench::LabelPair(state, "sqlcipher command line",
                   "wall clock; ours a batch of records on an open connection, the command line the same statements"
                   " for as many records in one start, its start included");
  bench::RunPairedOn(
      state, bench::WallSeconds,
      [&] {
        return bench::Repeat(kShellBatch,
                             [&] { return WriteRecord(fixture.database(), Content(ours++), write).written; });
      },
      [&] { return RunShellBatch(fixture, inserts, &peer); });
  state.SetItemsProcessed(state.iterations() * kShellBatch);
}

void BM_NewRecordContentsBesideCommandLine(benchmark::State& state) { WriteContentsBesideCommandLine(state, true); }
void BM_UnfinishedRecordContentsBesideCommandLine(benchmark::State& state) {
  WriteContentsBesideCommandLine(state, false);
}

BENCHMARK(BM_NewRecordContents)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnfinishedRecordContents)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CommandLineInserts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommandLineUpdates)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewRecordContentsBesideCommandLine)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnfinishedRecordContentsBesideCommandLine)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kelo::controller

KELO_BENCH_MAIN();
