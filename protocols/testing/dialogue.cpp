/*
 * Drives a protocol state through scripted exchanges and turns its VARIANT answers into bytes a
 * test can compare. RunDialogue advances the driver's clock, then calls Feed, which passes the
 * input to the current state and keeps the state it returns for the next step. Steps therefore
 * build on each other, and their order matters.
 */
#include "protocols/testing/dialogue.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"

namespace kelo::protocol_testing {

using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;

Bytes BytesOf(const VARIANT& value) {
  Bytes out;
  if (value.vt != (VT_ARRAY | VT_UI1)) return out;
  ULONG n = CComSafeArrayExt::GetByteCount(value);
  void* data = nullptr;
  // An empty array leaves before the lock, and a failed lock needs no SafeArrayUnaccessData; past
  // this line the two calls pair up.
  if (n == 0 || FAILED(SafeArrayAccessData(value.parray, &data))) return out;
  out.assign(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + n);
  SafeArrayUnaccessData(value.parray);
  return out;
}

std::string Hex(const Bytes& bytes) {
  std::string text;
  char b[4];
  for (BYTE c : bytes) {
    std::snprintf(b, sizeof b, text.empty() ? "%02X" : " %02X", c);
    text += b;
  }
  return text;
}

// clock_ is declared before override_, so it is built before the override that is given it and
// destroyed after it.
StateDriver::StateDriver(CProtocolState* state, ULONGLONG start_tick)
    : clock_(start_tick, kUtcStart), override_(clock_), state_(state) {}

StateDriver::Answer StateDriver::Feed(const Bytes& device) {
  Answer answer;
  if (!state_) {
    ADD_FAILURE() << "the protocol has no current state";
    return answer;
  }
  CComVariant in, out, result;
  if (!device.empty()) CComSafeArrayExt::FromBytes(&in, device.data(), static_cast<ULONG>(device.size()));
  // A second reference keeps the state alive during its own OnData and while state_ takes the
  // successor.
  CManagedObjectPtr<CProtocolState> current = state_;
  state_ = current->OnData(&in, &out, &result);
  answer.sent = BytesOf(out);
  answer.result = BytesOf(result);
  answer.result_value = result;
  return answer;
}

void RunDialogue(StateDriver& driver, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i);
    const Step& step = steps[i];
    driver.Advance(step.advance);
    StateDriver::Answer answer = driver.Feed(step.device);
    EXPECT_EQ(Hex(answer.sent), Hex(step.sent)) << "sent to the line";
    EXPECT_EQ(Hex(answer.result), Hex(step.result)) << "handed to the parser";
  }
}

}  // namespace kelo::protocol_testing
