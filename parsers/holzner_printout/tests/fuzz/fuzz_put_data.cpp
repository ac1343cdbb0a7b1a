// Fuzz target: the parser's PutData with arbitrary bytes, ticks and time
// passing (see the shared target).
#include "parsers/binary_data/testing/fuzz_put_data.h"
#include "parsers/holzner_printout/com_parser_holzner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kelo::parsers::testing::FuzzPutData<CComParserHolznerGenericObject>(data, size);
}
