// Fuzz target: the parser's PutData with arbitrary bytes, ticks and time
// passing (see the shared target); the corpus starts from a printout, so
// that the keyword table and the label values are reached.
#include "parsers/binary_data/testing/fuzz_put_data.h"
#include "parsers/medisafe_generic/com_parser_medisafe.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kelo::parsers::testing::FuzzPutData<CComParserMediSafeGenericObject>(data, size);
}
