// Fuzz target of the Zared XML families' answers: the device's answers to the
// protocol's requests (protocols/http/testing/fuzz_answers.h), the family
// chosen by the first byte (KS, 85xx30, DGS). Caps: those of the driver: the
// state answers every call, sends only whole requests and hands the parser no
// more than a bound of what came.
#include <cstddef>
#include <cstdint>

#include "protocols/zared_xml/protocol_state_zared_85xx30.h"
#include "protocols/zared_xml/protocol_state_zared_dgs.h"
#include "protocols/zared_xml/protocol_state_zared_ks.h"
#include "protocols/http/testing/fuzz_answers.h"

using kelo::corelib::CManagedObjectPtr;

using namespace kelo::zared;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::http::testing::FuzzAnswerDriver driver;
  if (size == 0) return 0;
  // The first byte chooses the family.
  CManagedObjectPtr<kelo::http::CProtocolStateHttp> state;
  switch (data[0] % 3) {
    case 0: state = new CProtocolStateZaredKs; break;
    case 1: state = new CProtocolStateZared85xx30; break;
    default: state = new CProtocolStateZaredDgs; break;
  }
  state->SetHost("zared.local");
  driver.Run(data + 1, size - 1, state.Get());
  return 0;
}
