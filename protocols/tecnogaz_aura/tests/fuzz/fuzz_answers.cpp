// Fuzz target of the TecnoGaz Aura gateway's answers: the device's answers to
// the protocol's requests (protocols/http/testing/fuzz_answers.h). Caps: those
// of the driver: the state answers every call, sends only whole requests and
// hands the parser no more than a bound of what came.
#include <cstddef>
#include <cstdint>

#include "protocols/tecnogaz_aura/protocol_state_tecnogaz_aura.h"
#include "protocols/http/testing/fuzz_answers.h"

using kelo::corelib::CManagedObjectPtr;

using namespace kelo::tecnogaz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::http::testing::FuzzAnswerDriver driver;
  CManagedObjectPtr<CProtocolStateTecnoGazAura> state = new CProtocolStateTecnoGazAura;
  state->Work().Serial().Set("SN1", 2);
  state->Work().Token().Set("T0k", 2);
  state->SetHost("gw.example");
  driver.Run(data, size, state.Get());
  return 0;
}
