// Fuzz target: the parser's PutData with arbitrary bytes, ticks and time
// passing (see the shared target).
#include "parsers/binary_data/testing/fuzz_put_data.h"
#include "parsers/melag_seal/com_parser_melag_seal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kelo::parsers::testing::FuzzPutData<CComParserMelagSealObject>(data, size);
}
