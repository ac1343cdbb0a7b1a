// Fuzz target of the Zared REST families' answers: the device's answers to the
// protocol's requests (protocols/http/testing/fuzz_answers.h), the family
// chosen by the first byte (862x, 868x, 7111, 863x, XKM). Caps: those of the
// driver: the state answers every call, sends only whole requests and hands the
// parser no more than a bound of what came.
#include <cstddef>
#include <cstdint>

#include "protocols/zared_rest/protocol_state_zared_862x.h"
#include "protocols/zared_rest/protocol_state_zared_868x.h"
#include "protocols/zared_rest/protocol_state_zared_xkm.h"
#include "protocols/http/testing/fuzz_answers.h"

using kelo::corelib::CManagedObjectPtr;

using namespace kelo::zared;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kelo::http::testing::FuzzAnswerDriver driver;
  if (size == 0) return 0;
  // The first byte chooses the family.
  CManagedObjectPtr<kelo::http::CProtocolStateHttp> state;
  switch (data[0] % 5) {
    case 0: state = new CProtocolStateZared862x; break;
    case 1: state = new CProtocolStateZared868x(Zared868xFamily::k868x); break;
    case 2: state = new CProtocolStateZared868x(Zared868xFamily::k7111); break;
    case 3: state = new CProtocolStateZared868x(Zared868xFamily::k863x); break;
    default: state = new CProtocolStateZaredXkm; break;
  }
  state->SetHost("zared.local");
  driver.Run(data + 1, size - 1, state.Get());
  return 0;
}
