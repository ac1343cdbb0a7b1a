// Fuzz target of the Dürr HC50's answers: the device's answers to the
// protocol's requests (protocols/http/testing/fuzz_answers.h). Caps: those of
// the driver: the state answers every call, sends only whole requests and hands
// the parser no more than a bound of what came.
#include <cstddef>
#include <cstdint>

#include "protocols/duerr_hc50/protocol_state_duerr_hc50.h"
#include "protocols/http/testing/fuzz_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kelo::duerr::CProtocolStateDuerrHc50;
  return kelo::http::testing::FuzzFamilyAnswers<CProtocolStateDuerrHc50>(data, size, "hc50.local");
}
