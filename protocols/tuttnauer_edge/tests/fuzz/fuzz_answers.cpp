// Fuzz target of the Tuttnauer Edge's answers: the device's answers to the
// protocol's requests (protocols/http/testing/fuzz_answers.h). Caps: those of
// the driver: the state answers every call, sends only whole requests and hands
// the parser no more than a bound of what came.
#include <cstddef>
#include <cstdint>

#include "protocols/http/testing/fuzz_answers.h"
#include "protocols/tuttnauer_edge/protocol_state_tuttnauer_edge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelo::tuttnauer::CProtocolStateTuttnauerEdge;
  return kelo::http::testing::FuzzFamilyAnswers<CProtocolStateTuttnauerEdge>(data, size, "edge.local");
}
