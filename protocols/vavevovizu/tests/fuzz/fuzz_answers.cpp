// Fuzz target of the Vavevovizu trophon's answers: the device's answers to the
// protocol's requests (protocols/http/testing/fuzz_answers.h). Caps: those of
// the driver: the state answers every call, sends only whole requests and hands
// the parser no more than a bound of what came.
#include <cstddef>
#include <cstdint>

#include "protocols/http/testing/fuzz_answers.h"
#include "protocols/vavevovizu/protocol_state_vavevovizu_trophon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelo::vavevovizu::CProtocolStateVavevovizuTrophon;
  return kelo::http::testing::FuzzFamilyAnswers<CProtocolStateVavevovizuTrophon>(data, size, "trophon.local");
}
