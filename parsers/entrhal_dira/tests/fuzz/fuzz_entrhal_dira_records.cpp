// Fuzz target of the telegram-record cutter under the Entrhal Dira's hooks
// (testing/fuzz_telegram_cutter.h has the caps it holds).
#include <cstddef>
#include <cstdint>

#include "parsers/entrhal_dira/token_assembly_entrhal_dira.h"
#include "parsers/telegram_data/testing/fuzz_telegram_cutter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::parsers::testing::FuzzTelegramCutter<kelo::parsers::entrhal_dira::CTokenAssemblyEntrhalDira>(data, size);
  return 0;
}
