// Fuzz target: the parser's PutData with arbitrary bytes, ticks and time
// passing (see the shared target).
#include "parsers/binary_data/testing/fuzz_put_data.h"
#include "parsers/melag_premium/com_parser_melag_premium.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kelo::parsers::testing::FuzzPutData<CComParserMelagPremiumObject>(data, size);
}
