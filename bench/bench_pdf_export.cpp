// The PDF export of a record with 4 sensors of 10,000 samples each (the
// chart, the protocol tables and about 60 pages of measured values), through
// the module as the frame creates it: time per export, and as counters the
// document's size and pages and the program's peak resident memory.
//
//   bench_pdf_export --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "corelib/storage_client/kelo_property.h"
#include "engines/export/export_interfaces.h"
#include "export/stages/testing/process_record_builder.h"
#include "export/stages/testing/record_file.h"
#include "platform/com/class_factory.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_record.h"

namespace {

namespace fs = std::filesystem;
using kelo::layout::test::ProcessRecordShape;

constexpr int kSensors = 4;
constexpr int kSamples = 10000;

double PeakResidentMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Pages of the document: its page objects.
int PageCount(const std::string& bytes) {
  int pages = 0;
  for (size_t at = bytes.find("/Type /Page\n"); at != std::string::npos; at = bytes.find("/Type /Page\n", at + 1))
    ++pages;
  return pages;
}

void BM_ExportRecordWithFourSensors(benchmark::State& state) {
  ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
  kelo::layout::test::CRecordFile file;
  ProcessRecordShape shape;
  shape.sensors = kSensors;
  shape.samples = kSamples;
  shape.channel_classes.assign(kSensors, kelo::layout::test::kSensorChannelClass);
  CKeloStorage record = file.Build(CKeloStoreRecord::GetClassId(), [&](const CKeloStorage& root) {
    kelo::layout::test::AddProcessDevice(root, shape);
  });
  kelo::sys::testing::TempFolder folder{"kelo_bench_pdf"};
  const fs::path target = folder / "record.pdf";
  CKeloStorage job = CKeloStorage::CreateTemporary(smfSingleWriter);
  job.CreateProperty(kelo::exports::kJobStoragePathProperty).SetValueString(target.c_str(), false, true);
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kelo::exports::kProgIdExportPdf, &clsid))) {
    state.SkipWithError("the PDF export module is not registered");
    return;
  }
  const double before = PeakResidentMegabytes();
  for (auto _ : state) {
    CComPtr<IExport> module;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module))) ||
        FAILED(module->Export(job.GetDispatch(), nullptr, record.GetDispatch()))) {
      state.SkipWithError("the export failed");
      return;
    }
  }
  std::ifstream in(target, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  state.counters["size_kB"] = static_cast<double>(bytes.size()) / 1024.0;
  state.counters["pages"] = PageCount(bytes);
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
  state.counters["rss_before_MB"] = before;
}
BENCHMARK(BM_ExportRecordWithFourSensors)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
