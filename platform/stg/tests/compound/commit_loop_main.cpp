// Commits generation after generation of a compound file until it is killed.
// Usage: stg_commit_loop <file> <first generation>
// Writes one byte to its standard output once the first generation is
// committed, so that the test's kills fall inside later commits however slow
// the start is.
#include <cstdio>
#include <cstdlib>

#include "platform/stg/native_path.h"
#include "platform/stg/tests/compound/generation.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::u16string path = kelo::stg::PathFromNative(argv[1]);
  CComPtr<IStorage> root;
  if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr,
                            0, &root)))
    return 1;
  ULONG first = static_cast<ULONG>(std::strtoul(argv[2], nullptr, 10));
  for (ULONG g = first;; ++g) {
    if (FAILED(kelo::stg::testing::WriteGeneration(root, g))) return 1;
    if (g == first) {
      std::fputc('c', stdout);
      std::fflush(stdout);
    }
  }
}
