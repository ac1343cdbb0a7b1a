// Runs the fuzz target without libFuzzer: every file of a seed folder, then a
// bounded number of random mutations of them (flipped bits, overwritten
// words, cuts, repeated blocks). Usage: <seed folder> <mutations> [seed]
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

void Mutate(Bytes& b, std::mt19937& rng) {
  auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0; };
  int edits = 1 + static_cast<int>(pick(8));
  for (int i = 0; i < edits && !b.empty(); ++i) {
    switch (pick(6)) {
      case 0: b[pick(b.size())] ^= static_cast<std::uint8_t>(1u << pick(8)); break;
      case 1: {  // a field to a boundary value
        static const std::uint32_t kValues[] = {0, 1, 0x7F, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFA, 0x80000000};
        std::size_t at = pick(b.size() / 4) * 4;
        std::uint32_t v = kValues[pick(std::size(kValues))];
        for (int k = 0; k < 4 && at + k < b.size(); ++k) b[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
        break;
      }
      case 2: b.resize(pick(b.size() + 1)); break;
      case 3: {  // copy one 512-byte block over another
        std::size_t blocks = b.size() / 512;
        if (blocks > 1) std::copy_n(b.begin() + pick(blocks) * 512, 512, b.begin() + pick(blocks) * 512);
        break;
      }
      case 4: b[pick(b.size())] = static_cast<std::uint8_t>(rng()); break;
      default: {  // a small number into a header field
        std::size_t at = 0x28 + pick(0x4C - 0x28) / 4 * 4;
        if (at + 4 <= b.size()) b[at] = static_cast<std::uint8_t>(pick(16));
        break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <seed folder> <mutations> [seed]\n", argv[0]);
    return 2;
  }
  std::vector<Bytes> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::ifstream in(entry.path(), std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (seeds.empty()) return 2;
  for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  long mutations = std::strtol(argv[2], nullptr, 10);
  std::mt19937 rng(argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : 1);
  for (long i = 0; i < mutations; ++i) {
    Bytes b = seeds[rng() % seeds.size()];
    Mutate(b, rng);
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  std::printf("%zu seeds, %ld mutations\n", seeds.size(), mutations);
  return 0;
}
