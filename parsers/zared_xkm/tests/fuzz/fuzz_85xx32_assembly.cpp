// Fuzz target of the 85xx32 assembly (checks: fuzz_868x_design.h).
#include "parsers/zared_xkm/family_85xx32/rules_zared_85xx32.h"
#include "parsers/zared_xkm/tests/fuzz/fuzz_868x_design.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kelo::parsers::zared_xkm::fuzz::FuzzAssembly<kelo::parsers::zared_xkm::CRulesZared85xx32>(data, size);
}
