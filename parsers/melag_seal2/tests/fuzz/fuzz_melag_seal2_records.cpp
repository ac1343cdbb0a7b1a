// Fuzz target of the telegram-record cutter under the MELAseal 200's hooks
// (testing/fuzz_telegram_cutter.h has the caps it holds).
#include <cstddef>
#include <cstdint>

#include "parsers/melag_seal2/token_assembly_melag_seal2.h"
#include "parsers/telegram_data/testing/fuzz_telegram_cutter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::parsers::testing::FuzzTelegramCutter<kelo::parsers::melag_seal2::CTokenAssemblyMelagSeal2>(data, size);
  return 0;
}
