// The typical record of bench_stg_record (40 storages, about 1,000
// properties with their names, six streams of 10,000 four-byte samples),
// written and read through the storage objects instead of the raw layer, so
// that the two programs' figures show what the objects cost on top.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_line.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/testing/durability.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/storage_ids.h"

namespace {

using namespace kelo::storage;
using kelo::storage::IKeloProperty;
using kelo::storage::IKeloPropertyEnumerator;
using kelo::storage::IKeloStorage;
using kelo::storage::IKeloStorageEnumerator;
using kelo::storage::IKeloStream;
using kelo::storage::IKeloStreamEnumerator;
using kelo::storage::IStorageCreator;
using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;

// The root counts as one of these: BuildRecord makes 39 sections below it, numbered 1 to 39, and
// the root itself is node 0.
constexpr int kStorages = 40;
constexpr int kPropertiesPerStorage = 25;
constexpr int kSampleStreams = 6;
// Samples in one stream; at four bytes each a stream holds 40,000 bytes, and the six together
// 240,000.
constexpr int kSamples = 10000;

// The process id keeps runs at the same time apart. Within one process every benchmark gets the
// same path, so each removes the file when it is done.
std::string RecordPath() {
  return (std::filesystem::temp_directory_path() / ("kelo_bench_objects_" + std::to_string(::getpid()) + ".vsf"))
      .string();
}

// Takes over the caller's reference to d and answers the object as interface I. A null d or an
// interface the object lacks ends the program, so callers use the result unchecked.
template <class I>
CComPtr<I> Adopt(IDispatch* d) {
  CComPtr<I> out;
  if (d) {
    // The query comes before the release: d may hold the object's last reference, and the new
    // pointer must have its own by then.
    d->QueryInterface(I::kIid, reinterpret_cast<void**>(&out));
    d->Release();
  }
  if (!out) std::abort();
  return out;
}

// Only failure codes stop the run; S_FALSE and other success codes pass.
void Must(HRESULT hr) {
  if (FAILED(hr)) std::abort();
}

// The type goes round with id % 4, so 25 properties give seven integers and six each of doubles,
// dates and strings. Node 3 with id 4 gives the integer 3004; id 5 gives the double 134.625. The
// caller must clear the result, as the string is allocated here.
VARIANT ValueOf(int node_index, int id) {
  VARIANT v;
  VariantInit(&v);
  switch (id % 4) {
    case 0: v.vt = VT_I4; v.lVal = node_index * 1000 + id; break;
    case 1: v.vt = VT_R8; v.dblVal = 134.0 + id / 8.0; break;
    case 2: v.vt = VT_DATE; v.date = 45000.5 + id; break;
    default: v.vt = VT_BSTR; v.bstrVal = SysAllocString(u"Sterilisation 134 \u00B0C"); break;
  }
  return v;
}

void WriteProperties(IKeloStorage* node, int node_index) {
  for (int i = 0; i < kPropertiesPerStorage; ++i) {
    IDispatch* d = nullptr;
    // Property ids start at 2, while the value and the name are made from i: id 2 is "Property 0".
    Must(node->CreateProperty(static_cast<ULONG>(i + 2), sofNone, &d));
    CComPtr<IKeloProperty> p = Adopt<IKeloProperty>(d);
    VARIANT value = ValueOf(node_index, i);
    Must(p->SetValue(value, VARIANT_FALSE));
    VariantClear(&value);
    Must(p->SetName(CComBSTR(("Property " + std::to_string(i)).c_str())));
  }
}

void BuildRecord(IKeloStorage* root) {
  VARIANT samples;
  samples.vt = VT_ARRAY | VT_UI1;
  samples.parray = SafeArrayCreateVector(VT_UI1, 0, kSamples * 4);
  auto* words = static_cast<std::uint32_t*>(samples.parray->pvData);
  // The multiplication is unsigned and wraps at 32 bits, which spreads the samples over the whole
  // range: i = 2 gives 1013904226.
  for (int i = 0; i < kSamples; ++i) words[i] = static_cast<std::uint32_t>(i * 2654435761u);
  // One array serves all six streams, so it is filled once and cleared only after the last write.
  for (int s = 0; s < kSampleStreams; ++s) {
    IDispatch* d = nullptr;
    Must(root->CreateStream(CComBSTR(("Samples" + std::to_string(s)).c_str()), sofNone, &d));
    Must(Adopt<IKeloStream>(d)->Write(samples, nullptr, nullptr));
  }
  VariantClear(&samples);
  WriteProperties(root, 0);
  for (int i = 1; i < kStorages; ++i) {
    IDispatch* d = nullptr;
    Must(root->CreateStorage(CComBSTR(("Section" + std::to_string(i)).c_str()), sofNone, &d));
    CComPtr<IKeloStorage> section = Adopt<IKeloStorage>(d);
    char clsid[64];
    // Each section gets a class id of its own through the first group: section 39 has 00000027
    // there. The text is 38 characters long, well within the buffer.
    std::snprintf(clsid, sizeof clsid, "{%08X-0001-0002-0304-05060708090A}", i);
    Must(section->SetClass(CComBSTR(clsid)));
    WriteProperties(section, i);
  }
}

CComPtr<IStorageCreator> Creator() {
  CComPtr<IStorageCreator> creator;
  Must(kelo::com::CreateInstance(CLSID_ComStorageCreator, creator));
  return creator;
}

// Builds and commits one whole record; the root's reference is dropped on return, before a caller
// opens the path again.
void CreateRecord(IStorageCreator* creator, const std::string& path) {
  IDispatch* d = nullptr;
  Must(creator->CreateStorage(CComBSTR(path.c_str()), smfSingleWriter, &d));
  CComPtr<IKeloStorage> root = Adopt<IKeloStorage>(d);
  BuildRecord(root);
  Must(root->Commit());
}

// Every property's value and name of a node and of the nodes below it.
int ReadAllProperties(IKeloStorage* node) {
  int count = 0;
  IDispatch* d = nullptr;
  // A node that gives no property enumerator is passed over, but its child storages are still
  // read.
  if (SUCCEEDED(node->GetPropertyEnumerator(&d))) {
    CComPtr<IKeloPropertyEnumerator> ids = Adopt<IKeloPropertyEnumerator>(d);
    ULONG id = 0;
    for (HRESULT hr = ids->GetFirst(&id); hr == S_OK; hr = ids->GetNext(&id)) {
      Must(node->GetProperty(id, sofNone, &d));
      CComPtr<IKeloProperty> p = Adopt<IKeloProperty>(d);
      VARIANT value;
      VariantInit(&value);
      BSTR name = nullptr;
      if (p->GetValue(&value) == S_OK) ++count;
      if (p->GetName(&name) == S_OK) ++count;
      VariantClear(&value);
      SysFreeString(name);
    }
  }
  Must(node->GetStorageEnumerator(&d));
  CComPtr<IKeloStorageEnumerator> children = Adopt<IKeloStorageEnumerator>(d);
  BSTR name = nullptr;
  for (HRESULT hr = children->GetFirst(&name); hr == S_OK; hr = children->GetNext(&name)) {
    Must(node->GetStorage(name, sofNone, &d));
    // The adopted pointer is a temporary that lives to the end of this statement, so the child
    // stays open during the recursion.
    count += ReadAllProperties(Adopt<IKeloStorage>(d));
    SysFreeString(name);
  }
  return count;
}

std::uint64_t ReadStreams(IKeloStorage* root) {
  std::uint64_t total = 0;
  IDispatch* d = nullptr;
  Must(root->GetStreamEnumerator(&d));
  CComPtr<IKeloStreamEnumerator> streams = Adopt<IKeloStreamEnumerator>(d);
  VARIANT buffer;
  buffer.vt = VT_ARRAY | VT_UI1;
  // At 65,536 bytes the buffer has room for a whole 40,000-byte stream.
  buffer.parray = SafeArrayCreateVector(VT_UI1, 0, 64 * 1024);
  BSTR name = nullptr;
  for (HRESULT hr = streams->GetFirst(&name); hr == S_OK; hr = streams->GetNext(&name)) {
    Must(root->GetStream(name, sofNone, &d));
    CComPtr<IKeloStream> stream = Adopt<IKeloStream>(d);
    SysFreeString(name);
    VARIANT read;
    VariantInit(&read);
    while (stream->Read(&buffer, nullptr, &read) == S_OK) total += read.ulVal;
  }
  VariantClear(&buffer);
  return total;
}

void BM_ObjectsCreateAndCommitRecord(benchmark::State& state) {
  CComPtr<IStorageCreator> creator = Creator();
  std::string path = RecordPath();
  // Every iteration uses the same path, so from the second on the creator meets the file the one
  // before left.
  for (auto _ : state) CreateRecord(creator, path);
  auto size = std::filesystem::file_size(path);
  // Takes the last file's size as that of every iteration.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["file_KiB"] = static_cast<double>(size) / 1024;
  std::filesystem::remove(path);
}
BENCHMARK(BM_ObjectsCreateAndCommitRecord)->Unit(benchmark::kMillisecond);

void BM_ObjectsReadRecordStreams(benchmark::State& state) {
  CComPtr<IStorageCreator> creator = Creator();
  std::string path = RecordPath();
  CreateRecord(creator, path);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    IDispatch* d = nullptr;
    Must(creator->OpenStorage(CComBSTR(path.c_str()), smfSingleReader, &d));
    // Opening and releasing the storage are timed along with the reading; the root is released at
    // the end of this statement, before the next iteration opens the file.
    bytes = ReadStreams(Adopt<IKeloStorage>(d));
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ObjectsReadRecordStreams)->Unit(benchmark::kMillisecond);

void BM_ObjectsReadRecordProperties(benchmark::State& state) {
  CComPtr<IStorageCreator> creator = Creator();
  std::string path = RecordPath();
  // Made before the loop, so that writing the record stays out of the read figures.
  CreateRecord(creator, path);
  int count = 0;
  for (auto _ : state) {
    IDispatch* d = nullptr;
    Must(creator->OpenStorage(CComBSTR(path.c_str()), smfSingleReader, &d));
    count = ReadAllProperties(Adopt<IKeloStorage>(d));
    benchmark::DoNotOptimize(count);
  }
  state.counters["properties"] = count;
  std::filesystem::remove(path);
}
BENCHMARK(BM_ObjectsReadRecordProperties)->Unit(benchmark::kMillisecond);

}  // namespace

// Both settings are made before any benchmark runs. A registry folder already set in the
// environment is kept, as setenv is told not to overwrite.
int main(int argc, char** argv) {
  // The figures are about the objects, not the disk.
  kelo::stg::testing::SetDurableWrites(false);
  ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
  return kelo::bench::RunBenchmarksWithoutPeer(
      argc, argv,
      "no outside program; the storage objects over the raw layer that bench_stg_record times beside libgsf, "
      "wall clock and thread CPU");
}
