// The ERP link's calls through the controller's ODBC client beside the same
// calls by unixODBC's `isql` in the same run, against a MariaDB of the
// bench's own: SteriINSTGet fetches of one instrument and SteriGERTSave
// updates of one device per second. And downloads of a 1 MB PDF from the
// HTTPS stand-in on loopback through the web-service client, beside `curl`
// fetching the same document with the same CA. The command lines work in
// processes of their own and take a batch per start, so all times are
// wall-clock times.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/paired_timing.h"
#include "kits/companion/erp/erp_jobs.h"
#include "kits/companion/erp/erp_session.h"
#include "kits/companion/erp/testing/erp_schema.h"
#include "kits/companion/erp/web_service_handler.h"
#include "kits/companion/odbc/testing/maria_server.h"
#include "engines/internet/http_client.h"
#include "engines/internet/testing/service_process.h"
#include "engines/internet/testing/test_certificate.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::erp {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;

// Calls per start of the command line, so that its start weighs little.
constexpr int kIsqlBatch = 200;
// Both sides of the download pair use this count, so one paired iteration moves 20 documents of 1
// MB each way.
constexpr int kCurlBatch = 20;
// The isql script passes this as @g and DevicesToSave as fkRovuGertID, so both sides name the same
// device.
constexpr std::int32_t kErpDevice = 500;

// Ends the whole process with status 1 at the first failure. The timed loops call it too, so a
// failed call never ends up in a reported rate.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "bench_controller_erp: %s failed\n", what);
    std::exit(1);
  }
}

// The ERP with one instrument and one device, and the HTTPS stand-in
// serving one document of 1 MB.
struct Peers {
  Peers() {
    Check(maria.problem().empty(), "the MariaDB server");
    maria.AddDataSource(testing::kDataSource, "za");
    Check(maria.RunAsRoot(testing::kErpSchema).status == 0, "the ERP schema");
    // Instrument 17 is the one both fetches ask for, and KELO-1 is the inventory number both saves
    // send. Change them here and in the calls together.
    Check(maria.RunAsRoot("INSERT INTO za.inst VALUES (17, 3, 'Schere nach Müller', 0, 2, 'S-17', 'H', 'L', 'I',"
                          " NULL); INSERT INTO za.gert (STATUS, INVNR, NAME) VALUES (1, 'KELO-1', 'Autoklav');")
                  .status == 0,
          "the ERP rows");
    const fs::path dir = folder.path();
    std::string pdf = "%PDF-1.7\n";
    // The header counts towards the size: 9 bytes of it plus 1,048,567 bytes of 'x' make exactly 1
    // << 20, the figure the download benchmarks report as bytes per document.
    pdf.resize(1u << 20, 'x');
    // The temporary stream closes at the end of this statement, so the document is complete before
    // anything can ask for it. Its name, 42, is the id both clients request.
    std::ofstream(dir / "42", std::ios::binary) << pdf;
    // curl's -o does not create missing folders, so the target must exist beforehand.
    fs::create_directories(dir / "out");
    // Both clients address the peer by IP, so the certificate has to carry that IP for the host
    // check to pass.
    Check(internet_test::MakeTestCertificate(dir, "peer", "IP:127.0.0.1"), "the certificate");
    Check(service.Start(dir / "requests.log", {ca(), internet_test::CertificatePem(dir, "peer", "key")}),
          "the HTTPS stand-in");
  }
  ~Peers() { service.Stop(); }
  std::string ca() const { return internet_test::CertificatePem(folder.path(), "peer", "cert"); }
  // Valid only after the service has started, since the port comes from it. The key must stay
  // equal to the one CurlCommand passes to ServiceTarget.
  WebServiceSettings web_service() const {
    WebServiceSettings settings;
    settings.host = "127.0.0.1";
    settings.port = service.port();
    settings.certificate_authority = ca();
    settings.api_key = "3080416091737460";
    return settings;
  }

  odbc::testing::MariaServer maria;
  kelo::sys::testing::TempFolder folder{"bench_controller_erp"};
  internet_test::ServiceProcess service;
};

// Built on the first call and shared by the benchmarks that follow in the same process. Each
// benchmark calls it ahead of its loop, which keeps the server starts out of the measured time.
Peers& ThePeers() {
  static Peers peers;
  return peers;
}

ErpAccount Account() { return {testing::kDataSource, odbc::testing::kUser, odbc::testing::kPassword}; }

// `isql` runs the statements from a file, one a line, on one connection;
// false when it failed.
bool RunIsql(const std::string& first, const std::string& statement, int count) {
  // One fixed name, overwritten by each call, so calls must not overlap. Writing the script is
  // part of the measured time.
  const fs::path script = ThePeers().folder.path() / "isql.sql";
  {
    // The inner scope closes the stream, which flushes the script before isql reads it.
    std::ofstream out(script);
    if (!first.empty()) out << first << "\n";
    for (int i = 0; i < count; ++i) out << statement << "\n";
  }
  // Standard error is merged into the output because the check below searches that text for error
  // marks.
  const std::string command = "isql -b -q " + std::string(testing::kDataSource) + " " + odbc::testing::kUser + " " +
                              Quoted(std::string(odbc::testing::kPassword)) + " < " + Quoted(script) + " 2>&1";
  // isql ends well also when a statement failed; its output tells.
  const kelo::sys::testing::CommandResult run = kelo::sys::testing::RunCommand(command);
  // A result row containing either mark would also count as a failure, so the fixture's texts must
  // avoid them.
  return run.status == 0 && run.output.find("ERROR") == std::string::npos &&
         run.output.find("[MariaDB]") == std::string::npos;
}

bool FetchInstrumentsByIsql() { return RunIsql("", "CALL za.SteriINSTGet(17)", kIsqlBatch); }

bool SaveDeviceByIsql() {
  // A user variable lasts as long as its connection, so one SET serves all 200 calls of the batch.
  return RunIsql("SET @g = " + std::to_string(kErpDevice),
                 "CALL za.SteriGERTSave(@g, 1, 'KELO-1', 'Autoklav Müller', 'SN-3', '', '', '', '', 3)", kIsqlBatch);
}

bool FetchInstrument(ErpSession& session, std::uint64_t job) {
  const std::optional<InstrumentFetch> fetch = FetchInstruments(session, "INSTID::17", 0, job);
  // An answer without a dataset, or with more than one, counts as a failure, since the fixture
  // holds a single instrument.
  return fetch && fetch->datasets.Count() == 1;
}

// The one device the ERP knows, as the controller hands it over.
CKeloData DevicesToSave() {
  // The device's fields form an inner container, which is then added to an outer one under the key
  // "Container". The name and serial number match those in SaveDeviceByIsql, so both sides write
  // the same values.
  auto device = std::make_shared<CKeloData>();
  device->Append("Container", std::string());
  device->Append("DevID", 3);
  device->Append("DevName", std::string("Autoklav Müller"));
  device->Append("DevSerial", std::string("SN-3"));
  device->Append("fkRovuGertID", kErpDevice);
  device->Append("fkRovuGertInvNr", std::string("KELO-1"));
  device->Append("DevDeleted", 0);
  CKeloData devices;
  devices.Append("Container", device);
  return devices;
}

constexpr char kCommandLineTiming[] =
    "wall clock; ours a batch of calls on an open session, the command line the same batch in one start, its start"
    " and login included";

void BM_InstrumentFetch(benchmark::State& state) {
  ThePeers();
  ErpSession session(10, nullptr);
  // The login happens once, outside the loop, so only the calls are timed; isql pays for its login
  // in every batch.
  Check(session.Open(Account()), "the ODBC login");
  std::uint64_t job = 1;
  // Each fetch gets a job number of its own, counting up from 1.
  for (auto _ : state) Check(FetchInstrument(session, job++), "the instrument fetch");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstrumentFetch)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_InstrumentFetchIsql(benchmark::State& state) {
  // Without this call the first RunIsql would start the servers inside the timed loop.
  ThePeers();
  for (auto _ : state) Check(FetchInstrumentsByIsql(), "isql");
  // One iteration is a whole batch: 5 iterations count as 1,000 calls. This makes the item rate
  // comparable with the benchmark that makes one call per iteration, while the time shown is per
  // batch.
  state.SetItemsProcessed(state.iterations() * kIsqlBatch);
}
// Real time is needed because isql works in a child process, whose work the CPU time of this
// thread would not show.
BENCHMARK(BM_InstrumentFetchIsql)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each iteration a batch on either side in turn, so that both see the same
// load.
void BM_InstrumentFetchBesideIsql(benchmark::State& state) {
  ThePeers();
  ErpSession session(10, nullptr);
  Check(session.Open(Account()), "the ODBC login");
  std::uint64_t job = 1;
  kelo::bench::LabelPair(state, "isql", kCommandLineTiming);
  // The counter is captured by reference, so job numbers run on from one batch to the next.
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds,
      [&] { return kelo::bench::Repeat(kIsqlBatch, [&] { return FetchInstrument(session, job++); }); },
      FetchInstrumentsByIsql);
}
BENCHMARK(BM_InstrumentFetchBesideIsql)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeviceSave(benchmark::State& state) {
  ThePeers();
  ErpSession session(10, nullptr);
  Check(session.Open(Account()), "the ODBC login");
  // Built once before the loop, so the rate covers the update and not the making of the container.
  const CKeloData devices = DevicesToSave();
  for (auto _ : state) Check(UpdateDevices(session, devices), "the device update");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DeviceSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DeviceSaveIsql(benchmark::State& state) {
  ThePeers();
  for (auto _ : state) Check(SaveDeviceByIsql(), "isql");
  state.SetItemsProcessed(state.iterations() * kIsqlBatch);
}
BENCHMARK(BM_DeviceSaveIsql)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DeviceSaveBesideIsql(benchmark::State& state) {
  ThePeers();
  ErpSession session(10, nullptr);
  Check(session.Open(Account()), "the ODBC login");
  const CKeloData devices = DevicesToSave();
  kelo::bench::LabelPair(state, "isql", kCommandLineTiming);
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds,
      [&] { return kelo::bench::Repeat(kIsqlBatch, [&] { return UpdateDevices(session, devices); }); },
      SaveDeviceByIsql);
}
BENCHMARK(BM_DeviceSaveBesideIsql)->Unit(benchmark::kMillisecond)->UseRealTime();

bool DownloadPdf(WebServiceHandler& client, const fs::path& out) {
  std::string reply;
  // Success is judged by the return value alone; the reply text is dropped.
  return client.Execute(static_cast<int>(WebServiceKind::kStorePdf), 0, "42", reply, "bench", out);
}

// One `curl` start fetching the document kCurlBatch times.
std::string CurlCommand(const Peers& peers) {
  const std::string url = "https://127.0.0.1:" + std::to_string(peers.service.port()) +
                          *ServiceTarget(static_cast<int>(WebServiceKind::kStorePdf), "42", "3080416091737460");
  // With -f an HTTP status of 400 or above fails the transfer instead of saving the error page.
  // The login is the same as the one given to SetCredentials.
  std::string command = "curl -s -f --cacert " + Quoted(peers.ca()) + " -u portal-user:portal-pw";
  // curl pairs each -o with a URL in order, so the files are curl_0.pdf to curl_19.pdf,
  // overwritten by the next start.
  for (int i = 0; i < kCurlBatch; ++i)
    command += " -o " + Quoted(peers.folder.path() / "out" / ("curl_" + std::to_string(i) + ".pdf")) + " " + Quoted(url);
  return command;
}

void BM_PdfDownload(benchmark::State& state) {
  Peers& peers = ThePeers();
  WebServiceHandler client(peers.web_service(), kelo::internet::CreateCurlHttpClient(), nullptr);
  client.SetCredentials("portal-user", "portal-pw");
  const fs::path out = peers.folder.path() / "out";
  for (auto _ : state) Check(DownloadPdf(client, out), "the download");
  state.SetBytesProcessed(state.iterations() * (1 << 20));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PdfDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdfDownloadCurl(benchmark::State& state) {
  const std::string command = CurlCommand(ThePeers());
  for (auto _ : state) Check(std::system(command.c_str()) == 0, "curl");
  // One iteration is 20 * 1,048,576 = 20,971,520 bytes. The product starts from the 64-bit
  // iteration count, so it is not computed in int.
  state.SetBytesProcessed(state.iterations() * kCurlBatch * (1 << 20));
  state.SetItemsProcessed(state.iterations() * kCurlBatch);
}
BENCHMARK(BM_PdfDownloadCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdfDownloadBesideCurl(benchmark::State& state) {
  Peers& peers = ThePeers();
  WebServiceHandler client(peers.web_service(), kelo::internet::CreateCurlHttpClient(), nullptr);
  client.SetCredentials("portal-user", "portal-pw");
  const fs::path out = peers.folder.path() / "out";
  // Built before the loop, so the curl side is timed from its start and not from the making of its
  // long command.
  const std::string command = CurlCommand(peers);
  kelo::bench::LabelPair(state, "curl",
                         "wall clock; ours a batch of downloads by one client, curl the same batch in one start, its "
                         "start included");
  kelo::bench::RunPairedOn(
      state, kelo::bench::WallSeconds,
      [&] { return kelo::bench::Repeat(kCurlBatch, [&] { return DownloadPdf(client, out); }); },
      [&] { return std::system(command.c_str()) == 0; });
}
BENCHMARK(BM_PdfDownloadBesideCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kelo::controller::erp

KELO_BENCH_MAIN();
