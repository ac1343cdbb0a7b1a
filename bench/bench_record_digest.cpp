// The newest digest of a record that a signature covers: 1,000 properties
// and a stream of 200,000 samples, beside OpenSSL's SHA-256 over the same
// bytes held in memory, in the same run (the digest is SHA-256 over exactly
// those bytes, so the difference is the cost of walking the record). The
// two are timed in turn in "record_digest/beside_sha256"; its "ratio" is
// SHA-256's CPU time over ours, and the goal is at least 1/1.2 = 0.83.
//
//   bench_record_digest --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <stdlib.h>

#include <cstring>
#include <vector>

#include "bench/paired_timing.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "engines/security/storage_digest.h"

namespace {

using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

constexpr ULONG kProperties = 1000;
constexpr ULONG kSamples = 200000;

struct Sample {
  float value;
  ULONG time;
};

void AppendBytes(std::vector<BYTE>& to, const void* bytes, std::size_t count) {
  const std::size_t at = to.size();
  to.resize(at + count);
  std::memcpy(to.data() + at, bytes, count);
}

// The record in memory and, beside it, the bytes its digest hashes.
struct DigestRecord {
  DigestRecord() {
    ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0);
    signer.Create("CN=\"Bench\"", 0, nullptr, false);
    record = CKeloStorage::CreateTemporary(1);
    for (ULONG id = 3; id < 3 + kProperties; ++id) {
      AppendBytes(same_bytes, &id, 4);
      const ULONG value = id * 7;
      record.CreateProperty(id, sofNone).SetValueULong(value, false, true);
      AppendBytes(same_bytes, &value, 4);
    }
    std::vector<Sample> samples(kSamples);
    for (ULONG i = 0; i < kSamples; ++i) samples[i] = {121.0f + static_cast<float>(i % 400) / 100.0f, i};
    CKeloStream stream = record.CreateStream("Samples", sofNone);
    const ULONG size = static_cast<ULONG>(samples.size() * sizeof(Sample));
    stream.Write(samples.data(), size);
    AppendBytes(same_bytes, samples.data(), size);
  }

  kelo::crypto::CCertificate signer;
  CKeloStorage record;
  std::vector<BYTE> same_bytes;
};

DigestRecord& Record() {
  static DigestRecord record;
  return record;
}

bool OurDigest(const DigestRecord& record) {
  std::vector<BYTE> digest = kelo::security::StorageDigest(record.record, &record.signer, 3);
  benchmark::DoNotOptimize(digest.data());
  return digest.size() == 32;
}

bool Sha256OfTheSameBytes(const DigestRecord& record) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  const bool done = EVP_Digest(record.same_bytes.data(), record.same_bytes.size(), digest, &size, EVP_sha256(),
                               nullptr) == 1;
  benchmark::DoNotOptimize(digest);
  return done && size == 32;
}

// One side alone, for its bytes per second.
void BM_Alone(benchmark::State& state, bool (*run)(const DigestRecord&)) {
  DigestRecord& record = Record();
  for (auto _ : state)
    if (!run(record)) state.SkipWithError("no digest");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * record.same_bytes.size()));
}
BENCHMARK_CAPTURE(BM_Alone, record_digest_v3, OurDigest)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Alone, sha256_same_bytes, Sha256OfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_DigestBesideSha256(benchmark::State& state) {
  DigestRecord& record = Record();
  kelo::bench::LabelPair(state, "OpenSSL SHA-256 over the same bytes", "thread CPU, in this process");
  kelo::bench::RunPaired(state, [&] { return OurDigest(record); }, [&] { return Sha256OfTheSameBytes(record); });
}
BENCHMARK(BM_DigestBesideSha256)->Name("record_digest/beside_sha256")->Unit(benchmark::kMillisecond);

}  // namespace

KELO_BENCH_MAIN();
