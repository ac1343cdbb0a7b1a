// The newest digest of a record that a signature covers: 1,000 properties
// and a stream of 200,000 samples, beside sha256sum over the same bytes in
// the same run (the digest is SHA-256 over exactly those bytes, so the
// difference is the cost of walking the record). The goal is within 1.5
// times sha256sum's time.
//
//   bench_record_digest --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/crypto/certificate/certificate.h"
#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "corelib/storage_client/kelo_stream.h"
#include "engines/security/storage_digest.h"

namespace {

namespace fs = std::filesystem;

constexpr ULONG kProperties = 1000;
constexpr ULONG kSamples = 200000;

struct Sample {
  float value;
  ULONG time;
};

// The record in memory and the bytes its digest hashes, in a file.
struct DigestRecord {
  DigestRecord() {
    ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
    char pattern[] = "/tmp/kelo_bench_digest_XXXXXX";
    dir = ::mkdtemp(pattern);
    signer.Create("CN=\"Bench\"", 0, nullptr, false);
    record = CKeloStorage::CreateTemporary(1);
    std::ofstream same_bytes(dir / "bytes.bin", std::ios::binary);
    for (ULONG id = 3; id < 3 + kProperties; ++id) {
      same_bytes.write(reinterpret_cast<const char*>(&id), 4);
      const ULONG value = id * 7;
      record.CreateProperty(id, sofNone).SetValueULong(value, false, true);
      same_bytes.write(reinterpret_cast<const char*>(&value), 4);
    }
    std::vector<Sample> samples(kSamples);
    for (ULONG i = 0; i < kSamples; ++i) samples[i] = {121.0f + static_cast<float>(i % 400) / 100.0f, i};
    CKeloStream stream = record.CreateStream("Samples", sofNone);
    const ULONG size = static_cast<ULONG>(samples.size() * sizeof(Sample));
    stream.Write(samples.data(), size);
    same_bytes.write(reinterpret_cast<const char*>(samples.data()), size);
    bytes = 8 * kProperties + size;
  }
  ~DigestRecord() {
    record = CKeloStorage();
    fs::remove_all(dir);
  }

  fs::path dir;
  kelo::crypto::CCertificate signer;
  CKeloStorage record;
  std::size_t bytes = 0;
};

DigestRecord& Record() {
  static DigestRecord record;
  return record;
}

void BM_RecordDigestV3(benchmark::State& state) {
  DigestRecord& record = Record();
  for (auto _ : state) {
    std::vector<BYTE> digest = kelo::security::StorageDigest(record.record, &record.signer, 3);
    if (digest.size() != 32) state.SkipWithError("no digest");
    benchmark::DoNotOptimize(digest);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.bytes));
}
BENCHMARK(BM_RecordDigestV3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sha256sumSameBytes(benchmark::State& state) {
  DigestRecord& record = Record();
  const std::string command = "sha256sum '" + (record.dir / "bytes.bin").string() + "'";
  for (auto _ : state) {
    FILE* pipe = ::popen(command.c_str(), "r");
    char line[160] = {};
    if (pipe == nullptr || std::fgets(line, sizeof line, pipe) == nullptr) state.SkipWithError("no sha256sum");
    if (pipe != nullptr) ::pclose(pipe);
    benchmark::DoNotOptimize(line);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.bytes));
}
// Its time includes starting the program: that is what sha256sum costs.
BENCHMARK(BM_Sha256sumSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
