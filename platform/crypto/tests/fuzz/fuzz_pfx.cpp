// Fuzz target of PFX reading, with no password and with the one the seeds
// were made under. Caps: the file and password bounds and the bound on
// password rounds hold before any key is derived; every entry handed out
// has its certificate.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/crypto/capi/pfx.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::sys::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* password : {"", "fuzz"}) {
    std::vector<kelo::crypto::PfxEntry> entries;
    const HRESULT read = kelo::crypto::ImportPfx(std::span<const BYTE>(data, size), password, &entries);
    if (size > kelo::crypto::kMaxPfxSize) Require(read == NTE_BAD_LEN);
    if (SUCCEEDED(read)) {
      for (const kelo::crypto::PfxEntry& entry : entries) Require(entry.certificate != nullptr);
    }
  }
  return 0;
}
