// Fuzz target: the parser's PutData with arbitrary bytes, ticks and time
// passing (see the shared target); the seeds are the test printouts.
#include "parsers/binary_data/testing/fuzz_put_data.h"
#include "parsers/hmc_hv/com_parser_hmc_hv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kelo::parsers::testing::FuzzPutData<CComParserHmcHvObject>(data, size);
}
