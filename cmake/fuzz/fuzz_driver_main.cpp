// Runs a fuzz target without libFuzzer: every file of the seed folder, then
// a bounded number of random mutations of them (fixed seed, reproducible):
// inserted, overwritten, erased and repeated bytes.
// Usage: <seed folder> <mutations>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Replays seeds and their mutated copies through one fuzz target in this process: main reads the
// whole folder into memory, sends each seed unchanged, then sends edited copies of seeds picked at
// random. The target is bound at link time by its C name, so one definition must be linked in. Its
// return value is ignored, so a finding shows only when the target itself stops the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <seed folder> <mutations>\n", argv[0]);
    return 2;
  }
  std::vector<std::string> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Also keeps the modulus seeds.size() further down from being zero.
  if (seeds.empty()) {
    std::fprintf(stderr, "%s: no seed files in %s\n", argv[0], argv[1]);
    return 2;
  }
  for (const std::string& seed : seeds) {
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
  }
  std::mt19937 random(20240301);
  // A text that is not a number gives 0, and then only the seeds run.
  long mutations = std::strtol(argv[2], nullptr, 10);
  for (long i = 0; i < mutations; ++i) {
    std::string input = seeds[random() % seeds.size()];
    int edits = 1 + static_cast<int>(random() % 8);
    for (int e = 0; e < edits; ++e) {
      // The end position is included so that an insert can append; for 3 bytes the range is 0 to
      // 3, and overwrite and erase skip 3.
      std::size_t at = input.empty() ? 0 : random() % (input.size() + 1);
      switch (random() % 4) {
        case 0:
          input.insert(at, 1, static_cast<char>(random()));
          break;
        case 1:
          if (at < input.size()) input[at] = static_cast<char>(random());
          break;
        case 2:
          if (at < input.size()) input.erase(at, 1 + random() % 4);
          break;
        default:
          // substr returns a copy, so the text inserted does not change while its source grows.
          input.insert(at, input.substr(0, random() % (input.size() + 1)));
          break;
      }
      // Each repeat can double the input, so the cap is applied after every edit.
      if (input.size() > 65536) input.resize(65536);
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
  std::printf("%zu seeds, %ld mutations\n", seeds.size(), mutations);
  return 0;
}
