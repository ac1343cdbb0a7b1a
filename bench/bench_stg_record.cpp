// A typical record as a compound file: 40 storages, about 1,000 properties
// and six streams of 10,000 four-byte samples. Measures creating and
// committing it, and reading it all back, here and through libgsf; and the
// growth of opening and reading a record's cost from one of an hour to one
// of 24 hours of samples at one a second. And one property changed and
// committed in a file of 1 MB and of 100 MB: the cost and the bytes written
// per commit (bytes_per_commit) follow the change, not the file.
//
// Durability is left out (testing/durability.h): the figures are about the
// format engine, not the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"
#include "platform/stg/compound_file.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/property_set_storage.h"
#include "platform/stg/testing/durability.h"
#include "bench/bytes_written.h"
#include "bench/growth_line.h"
#include "bench/paired_timing.h"

#ifdef KELO_BENCH_WITH_GSF
#include <gsf/gsf.h>
#endif

namespace {

// The root counts as one of these: BuildRecord adds 39 sections to it. With 25 properties in each
// of the 40, a record holds 1,000 values, and 1,000 names beside them.
constexpr int kStorages = 40;
constexpr int kPropertiesPerStorage = 25;
constexpr int kSampleStreams = 6;
constexpr int kSamples = 10000;
// Compound files require child elements to be opened with exclusive sharing. There is no
// STGM_TRANSACTED here, so a child's changes go straight into its parent and wait there for the
// root's commit.
constexpr DWORD kChild = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// The process id keeps two runs at the same time apart. Within a run the benchmarks share this one
// path, so they must run one after another and remove the file when done.
std::string RecordPath() {
  return (std::filesystem::temp_directory_path() / ("kelo_bench_record_" + std::to_string(::getpid()) + ".cfb"))
      .string();
}

// Turns each byte into one UTF-16 unit, which preserves the text only when it is ASCII.
std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Aborts rather than reports: a record with a stream missing would still give a timing, but for
// less work.
void WriteBytes(IStorage* stg, const std::u16string& name, const void* data, ULONG size) {
  CComPtr<IStream> s;
  if (FAILED(stg->CreateStream(name.c_str(), kChild, 0, 0, &s)) || FAILED(s->Write(data, size, nullptr)))
    std::abort();
}

// The properties of one node as records keep them: a set of values and a
// set of their names, kPropertiesPerStorage each, of the usual types.
constexpr FMTID kValueSet = {0x43C8F1C0, 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};
// Uses the same property ids as the value set, so an id ties a value to its name.
constexpr FMTID kNameSet = {0x43C8F1C1, 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};

// The id picks the type in turn, so a node's 25 ids give seven integers and six each of doubles,
// dates and strings. For node 3, id 4 gives the integer 3004 and id 5 the double 134.625. The
// caller must clear the result, since the string case allocates.
PROPVARIANT ValueOf(int node_index, int id) {
  PROPVARIANT v;
  PropVariantInit(&v);
  switch (id % 4) {
    case 0: v.vt = VT_I4; v.lVal = node_index * 1000 + id; break;
    case 1: v.vt = VT_R8; v.dblVal = 134.0 + id / 8.0; break;
    case 2: v.vt = VT_DATE; v.date = 45000.5 + id; break;
    default: v.vt = VT_BSTR; v.bstrVal = SysAllocString(u"Sterilisation 134 \u00B0C"); break;
  }
  return v;
}

void WriteSet(IPropertySetStorage* sets, REFFMTID fmtid, const std::vector<PROPSPEC>& specs,
              const std::vector<PROPVARIANT>& values) {
  CComPtr<IPropertyStorage> set;
  // STGM_CREATE replaces a set that is already there. The closing 2 is the first id to hand out to
  // properties specified by name; the specs here go by id, so it assigns nothing.
  if (FAILED(sets->Create(fmtid, nullptr, PROPSETFLAG_DEFAULT, kChild | STGM_CREATE, &set)) ||
      FAILED(set->WriteMultiple(static_cast<ULONG>(specs.size()), specs.data(), values.data(), 2)) ||
      FAILED(set->Commit(STGC_DEFAULT)))
    std::abort();
}

void WriteProperties(IStorage* node, int node_index) {
  CComPtr<IPropertySetStorage> sets = CComPtr<IStorage>(node).As<IPropertySetStorage>();
  if (!sets) std::abort();
  std::vector<PROPSPEC> specs(kPropertiesPerStorage);
  std::vector<PROPVARIANT> values(kPropertiesPerStorage), names(kPropertiesPerStorage);
  for (int i = 0; i < kPropertiesPerStorage; ++i) {
    specs[i].ulKind = PRSPEC_PROPID;
    // Ids 0 and 1 are reserved in a property set for the dictionary and the code page, so the
    // properties run from 2 to 26. The value is still chosen by i: property 2 is ValueOf(node, 0),
    // an integer.
    specs[i].propid = static_cast<PROPID>(i + 2);
    values[i] = ValueOf(node_index, i);
    PropVariantInit(&names[i]);
    names[i].vt = VT_BSTR;
    names[i].bstrVal = SysAllocString(Wide("Property " + std::to_string(i)).c_str());
  }
  WriteSet(sets, kValueSet, specs, values);
  WriteSet(sets, kNameSet, specs, names);
  // The vectors free only their slots; the strings inside belong to this function and are freed
  // here, after both sets have been written.
  FreePropVariantArray(kPropertiesPerStorage, values.data());
  FreePropVariantArray(kPropertiesPerStorage, names.data());
}

// Reads every property of both sets of a node through the property-set
// interfaces; answers how many were read.
int ReadProperties(IStorage* node) {
  // A node without one of the sets adds nothing for it, so storages of any kind can be passed in.
  CComPtr<IPropertySetStorage> sets = CComPtr<IStorage>(node).As<IPropertySetStorage>();
  int count = 0;
  for (const FMTID* fmtid : {&kValueSet, &kNameSet}) {
    CComPtr<IPropertyStorage> set;
    if (!sets || FAILED(sets->Open(*fmtid, STGM_READ | STGM_SHARE_EXCLUSIVE, &set))) continue;
    CComPtr<IEnumSTATPROPSTG> e;
    if (FAILED(set->Enum(&e))) continue;
    STATPROPSTG st;
    while (e->Next(1, &st, nullptr) == S_OK) {
      PROPSPEC spec;
      spec.ulKind = PRSPEC_PROPID;
      spec.propid = st.propid;
      PROPVARIANT v;
      PropVariantInit(&v);
      // ReadMultiple answers S_FALSE, a success code, when the property does not exist, so only
      // S_OK counts as read.
      if (set->ReadMultiple(1, &spec, &v) == S_OK) ++count;
      PropVariantClear(&v);
      CoTaskMemFree(st.lpwstrName);
    }
  }
  return count;
}

// Counts the node itself, then descends into its child storages; streams are passed over. For a
// record from BuildRecord the sum is 40 storages times two sets times 25, or 2,000.
int ReadAllProperties(IStorage* stg) {
  int count = ReadProperties(stg);
  CComPtr<IEnumSTATSTG> e;
  stg->EnumElements(0, nullptr, 0, &e);
  STATSTG st;
  while (e->Next(1, &st, nullptr) == S_OK) {
    if (st.type == STGTY_STORAGE) {
      CComPtr<IStorage> child;
      stg->OpenStorage(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child);
      if (child) count += ReadAllProperties(child);
    }
    // The enumerator allocates the name for the caller, so it is freed for streams as well as
    // storages, and only after OpenStorage has used it.
    CoTaskMemFree(st.pwcsName);
  }
  return count;
}

void BuildRecord(IStorage* root, int sample_count) {
  std::vector<std::uint32_t> samples(sample_count);
  // The product wraps in 32 bits. As the multiplier is odd, no two samples in a stream are equal,
  // so the data is not one repeated pattern.
  for (int i = 0; i < sample_count; ++i) samples[i] = static_cast<std::uint32_t>(i * 2654435761u);
  for (int s = 0; s < kSampleStreams; ++s)
    WriteBytes(root, u"Samples" + Wide(std::to_string(s)), samples.data(), static_cast<ULONG>(sample_count) * 4);
  // The root takes node index 0 and the sections start at 1, which makes the total kStorages.
  WriteProperties(root, 0);
  // Storages nest as records do: sections with their entries.
  for (int i = 1; i < kStorages; ++i) {
    CComPtr<IStorage> section;
    if (FAILED(root->CreateStorage((u"Section" + Wide(std::to_string(i))).c_str(), kChild, 0, 0, &section)))
      std::abort();
    section->SetClass(CLSID{static_cast<DWORD>(i), 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}});
    WriteProperties(section, i);
  }
}

// A new transacted file of version 4, as records are made.
HRESULT CreateFile(const std::string& path, CComPtr<IStorage>& root) {
  // The 4096 is the sector size, and it is what makes the file version 4; version 3 files have
  // sectors of 512 bytes.
  STGOPTIONS options{1, 0, 4096, nullptr};
  return StgCreateStorageEx(Wide(path).c_str(), STGM_CREATE | STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                            STGFMT_DOCFILE, 0, &options, nullptr, IID_IStorage, root.ReleaseAndGetVoid());
}

HRESULT CreateRecord(const std::string& path, int samples = kSamples) {
  CComPtr<IStorage> root;
  if (HRESULT hr = CreateFile(path, root); FAILED(hr)) return hr;
  BuildRecord(root, samples);
  // Until this commit the whole record exists only in the root's transaction; releasing the root
  // without it would discard everything built.
  return root->Commit(STGC_DEFAULT);
}

// Sums the bytes of all streams below a storage, including those that hold the property sets. The
// buffer is shared through the recursion because its contents are never used. It must not be
// empty: a read of 0 bytes would then equal its size and the loop would not end.
std::uint64_t ReadAll(IStorage* stg, std::vector<BYTE>& buffer) {
  std::uint64_t total = 0;
  CComPtr<IEnumSTATSTG> e;
  stg->EnumElements(0, nullptr, 0, &e);
  STATSTG st;
  while (e->Next(1, &st, nullptr) == S_OK) {
    if (st.type == STGTY_STORAGE) {
      CComPtr<IStorage> child;
      stg->OpenStorage(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &child);
      total += ReadAll(child, buffer);
    } else {
      CComPtr<IStream> s;
      stg->OpenStream(st.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s);
      ULONG n = 0;
      // A read shorter than the buffer marks the end. With 64 KiB, a stream of 40,000 bytes takes
      // one read, and a day's 345,600 bytes take five full reads and one of 17,920.
      do {
        s->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &n);
        total += n;
      } while (n == buffer.size());
    }
    CoTaskMemFree(st.pwcsName);
  }
  return total;
}

void BM_CreateAndCommitRecord(benchmark::State& state) {
  std::string path = RecordPath();
  // STGM_CREATE replaces the file of the previous iteration, so each round builds from nothing.
  // Closing the root is timed as well, because CreateRecord releases it on return.
  for (auto _ : state)
    if (FAILED(CreateRecord(path))) state.SkipWithError("create failed");
  auto size = std::filesystem::file_size(path);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["file_KiB"] = static_cast<double>(size) / 1024;
  std::filesystem::remove(path);
}
BENCHMARK(BM_CreateAndCommitRecord)->Unit(benchmark::kMillisecond);

// Opens the record and reads all its streams; 0 when it does not open.
std::uint64_t OpenAndReadAll(const std::string& path, std::vector<BYTE>& buffer) {
  CComPtr<IStorage> root;
  if (FAILED(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_TRANSACTED | STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr,
                            0, &root)))
    return 0;
  return ReadAll(root, buffer);
}

void BM_ReadRecord(benchmark::State& state) {
  std::string path = RecordPath();
  // A failure here is not checked; it shows in the loop, where the open then yields 0 bytes.
  CreateRecord(path);
  std::vector<BYTE> buffer(64 * 1024);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    bytes = OpenAndReadAll(path, buffer);
    if (bytes == 0) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(bytes);
  }
  // These are bytes read from streams, whereas the create benchmark counts the size of the file,
  // so the two rates have different bases.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadRecord)->Unit(benchmark::kMillisecond);

// The record of one hour and that of 24 hours (the same storages and
// properties, samples at one a second in each of its streams), opened and
// read whole in turn: the cost per sample at each size.
void BM_ReadRecordGrowthOneHourToOneDay(benchmark::State& state) {
  constexpr int kHour = 3600;
  constexpr int kTrials = 9;
  const std::string hour = RecordPath() + ".hour";
  const std::string day = RecordPath() + ".day";
  if (FAILED(CreateRecord(hour, kHour)) || FAILED(CreateRecord(day, 24 * kHour))) {
    state.SkipWithError("create failed");
    return;
  }
  // The counts are totals over the six streams: 21,600 samples for the hour and 518,400 for the
  // day.
  const std::pair<const std::string*, long> sizes[] = {{&hour, kSampleStreams * kHour},
                                                        {&day, kSampleStreams * 24 * kHour}};
  std::vector<BYTE> buffer(64 * 1024);
  kelo::bench::GrowthRoad road("record open and read", "sample");
  for (auto _ : state) {
    for (int trial = 0; trial < kTrials; ++trial) {
      // Both sizes are read within each trial, so a slow spell of the machine falls on both rather
      // than on one.
      for (const auto& [path, samples] : sizes) {
        const double start = kelo::bench::ThreadCpuSeconds();
        if (OpenAndReadAll(*path, buffer) == 0) state.SkipWithError("open failed");
        road.Add(samples, kelo::bench::ThreadCpuSeconds() - start);
      }
    }
  }
  road.SetCounters(state);
  road.Print("thread CPU, the file opened and every stream read, 1,000 properties beside the samples");
  std::filesystem::remove(hour);
  std::filesystem::remove(day);
}
BENCHMARK(BM_ReadRecordGrowthOneHourToOneDay)->Unit(benchmark::kMillisecond)->Iterations(1);

// Opens the record and reads every property through the property-set
// interfaces, as the storage objects do.
void BM_ReadRecordProperties(benchmark::State& state) {
  std::string path = RecordPath();
  CreateRecord(path);
  int count = 0;
  for (auto _ : state) {
    // Declared inside the loop so that the file is closed and opened anew each time, with no state
    // carried over from the previous read.
    CComPtr<IStorage> root;
    if (FAILED(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_TRANSACTED | STGM_READ | STGM_SHARE_EXCLUSIVE,
                              nullptr, 0, &root)))
      state.SkipWithError("open failed");
    count = ReadAllProperties(root);
    benchmark::DoNotOptimize(count);
  }
  state.counters["properties"] = count;
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadRecordProperties)->Unit(benchmark::kMillisecond);

// About megabytes MB of sections as records keep them: each with its two
// property sets and 50,000 bytes of samples.
constexpr int kSectionSamples = 12500;

// Used both to build the large file and to pick a section from it, so the names agree.
std::u16string SectionName(int i) { return u"Section" + Wide(std::to_string(i)); }

// Answers the number of sections in *sections: 20 for 1 MB and 2,000 for 100 MB, at 50,000 sample
// bytes each. It is at least 1, because the caller takes a remainder by it. The product is
// computed in int, which holds up to 2,147 megabytes. Property sets come on top, so the file is
// larger than asked for.
HRESULT CreateLargeFile(const std::string& path, int megabytes, int* sections) {
  *sections = std::max(1, megabytes * 1000 * 1000 / (kSectionSamples * 4));
  CComPtr<IStorage> root;
  HRESULT hr = CreateFile(path, root);
  if (FAILED(hr)) return hr;
  std::vector<std::uint32_t> samples(kSectionSamples);
  for (int i = 0; i < kSectionSamples; ++i) samples[i] = static_cast<std::uint32_t>(i * 2654435761u);
  for (int i = 0; i < *sections; ++i) {
    CComPtr<IStorage> section;
    if (FAILED(hr = root->CreateStorage(SectionName(i).c_str(), kChild, 0, 0, &section))) return hr;
    WriteProperties(section, i);
    WriteBytes(section, u"Samples", samples.data(), kSectionSamples * 4);
  }
  return root->Commit(STGC_DEFAULT);
}

void BM_CommitOneChangedProperty(benchmark::State& state) {
  std::string path = RecordPath();
  int sections = 0;
  if (FAILED(CreateLargeFile(path, static_cast<int>(state.range(0)), &sections))) state.SkipWithError("create failed");
  // The file is opened again after CreateLargeFile has released its own root, and this one root
  // then stays open across all the commits.
  CComPtr<IStorage> root;
  if (FAILED(StgOpenStorage(Wide(path).c_str(), nullptr, STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                            nullptr, 0, &root)))
    state.SkipWithError("open failed");
  // The fixed seed makes the sections come in the same order in every run.
  std::mt19937 random(11);
  PROPSPEC spec;
  spec.ulKind = PRSPEC_PROPID;
  // Property 2 was written as a VT_I4, so the new value keeps its type and size and the change
  // stays a few bytes.
  spec.propid = 2;
  // Taken after the file is built and opened, so that only the loop's writes are counted.
  const std::uint64_t before = kelo::bench::BytesWritten();
  for (auto _ : state) {
    CComPtr<IStorage> section;
    CComPtr<IPropertyStorage> set;
    if (FAILED(root->OpenStorage(SectionName(static_cast<int>(random() % sections)).c_str(), nullptr, kChild,
                                 nullptr, 0, &section)) ||
        FAILED(CComPtr<IStorage>(section).As<IPropertySetStorage>()->Open(kValueSet, kChild, &set)))
      state.SkipWithError("open failed");
    PROPVARIANT value;
    PropVariantInit(&value);
    value.vt = VT_I4;
    value.lVal = static_cast<LONG>(random());
    // The order matters: the set's commit passes the value to its section, and the root's commit
    // then writes the transaction to the file.
    if (FAILED(set->WriteMultiple(1, &spec, &value, 2)) || FAILED(set->Commit(STGC_DEFAULT)) ||
        FAILED(root->Commit(STGC_DEFAULT)))
      state.SkipWithError("commit failed");
  }
  // Read before the root is released, so whatever closing might write is not charged to the
  // commits.
  state.counters["bytes_per_commit"] =
      static_cast<double>(kelo::bench::BytesWritten() - before) / static_cast<double>(state.iterations());
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  root.Release();
  std::filesystem::remove(path);
}
BENCHMARK(BM_CommitOneChangedProperty)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

#ifdef KELO_BENCH_WITH_GSF
std::uint64_t GsfReadAll(GsfInfile* dir, std::vector<guint8>& buffer) {
  std::uint64_t total = 0;
  int n = gsf_infile_num_children(dir);
  for (int i = 0; i < n; ++i) {
    GsfInput* child = gsf_infile_child_by_index(dir, i);
    // The type check alone is not enough: libgsf also gives streams of a compound file the infile
    // type, and answers -1 children for them. An empty storage answers 0 and is still descended
    // into.
    if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
      total += GsfReadAll(GSF_INFILE(child), buffer);
    } else {
      gsf_off_t left = gsf_input_size(child);
      while (left > 0) {
        // gsf_input_read gives all the bytes asked for or null, so the last request is cut to what
        // is left.
        size_t take = static_cast<size_t>(std::min<gsf_off_t>(left, buffer.size()));
        if (!gsf_input_read(child, take, buffer.data())) break;
        total += take;
        left -= take;
      }
    }
    g_object_unref(child);
  }
  return total;
}

void BM_ReadRecordThroughLibgsf(benchmark::State& state) {
  std::string path = RecordPath();
  CreateRecord(path);
  std::vector<guint8> buffer(64 * 1024);
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    GsfInput* input = gsf_input_stdio_new(path.c_str(), nullptr);
    GsfInfile* ole = gsf_infile_msole_new(input, nullptr);
    if (!ole) state.SkipWithError("libgsf could not open the record");
    bytes = ole ? GsfReadAll(ole, buffer) : 0;
    benchmark::DoNotOptimize(bytes);
    if (ole) g_object_unref(ole);
    // The infile holds its own reference to the input, so this one is dropped separately, also
    // when the open failed.
    g_object_unref(input);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadRecordThroughLibgsf)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  // Must come before the benchmarks run, as they create and commit their files themselves.
  kelo::stg::testing::SetDurableWrites(false);
#ifdef KELO_BENCH_WITH_GSF
  gsf_init();
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
