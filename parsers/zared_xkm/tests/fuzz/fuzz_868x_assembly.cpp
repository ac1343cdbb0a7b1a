// Fuzz target of the 868x assembly (checks: fuzz_868x_design.h).
#include "parsers/zared_xkm/family_868x/rules_zared_868x.h"
#include "parsers/zared_xkm/tests/fuzz/fuzz_868x_design.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return kelo::parsers::zared_xkm::fuzz::FuzzAssembly<kelo::parsers::zared_xkm::CRulesZared868x>(data, size);
}
