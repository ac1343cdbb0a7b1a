#include "protocols/heraeus/protocol_state_heraeus.h"

#include <algorithm>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

namespace kelo::heraeus {

using kelo::protocols::CBuffer;
using kelo::corelib::CComSafeArrayExt;

namespace {

constexpr BYTE kStx = 0x02, kEtx = 0x03, kAck = 0x06, kRead = 0xB1;

// Codes of steps 1 to 5.
constexpr BYTE kBoxCodes[] = {0x3F, 0x40, 0x3A, 0x2F, 0x7E};
constexpr BYTE kFunctionLineCodes[] = {0x2C, 0x2D, 0x27, 0x2F, 0x7E};

// Where each step's values go in the record, and how many.
struct Placement {
  ULONG offset;
  ULONG count;
};
constexpr Placement kPlacements[] = {{14, 1}, {15, 2}, {17, 2}, {19, 3}, {22, 1}};

BYTE CodeOf(const BYTE (&codes)[5], DWORD step) { return codes[std::clamp<DWORD>(step, 1, 5) - 1]; }

}  // namespace

BYTE CProtocolStateHeraeusBox::GetCode() const { return CodeOf(kBoxCodes, GetStep()); }
BYTE CProtocolStateHeraeusFunctionLine::GetCode() const { return CodeOf(kFunctionLineCodes, GetStep()); }

void CProtocolStateHeraeus::SendRequest(VARIANT* output) {
  if (step_ == 0) step_ = 1;
  // Read with every request (at least once a second while unanswered), so the
  // up-time sees each wrap of the 32-bit tick, not only those between records.
  uptime_.GetMilliseconds();
  SetPause(kRepeatMs);
  BYTE code = GetCode();
  BYTE request[5] = {kStx, kRead, code, static_cast<BYTE>(kRead + code), kEtx};
  VariantClear(output);
  CComSafeArrayExt::FromBytes(output, request, sizeof(request));
}

void CProtocolStateHeraeus::Restart() {
  step_ = 0;
  Buffer().Clear();
  ClearPause();
}

void CProtocolStateHeraeus::ParseAnswer(VARIANT* result) {
  CBuffer& buffer = Buffer();
  if (step_ == 0) {
    buffer.Clear();
    return;
  }
  const BYTE* a = buffer.GetData();
  ULONG size = buffer.GetLength();
  if (size < 2) return;
  bool head = a[0] == kStx && a[1] == kAck;
  if (!head) return Restart();
  if (size < kAnswerSize) return;
  BYTE sum = static_cast<BYTE>(kAck + a[2] + a[3] + a[4] + a[5]);
  if (a[7] != kEtx || a[6] != sum) return Restart();
  BYTE values[4] = {a[2], a[3], a[4], a[5]};
  buffer.Clear();
  ClearPause();
  Store(values, result);
}

void CProtocolStateHeraeus::Store(const BYTE* values, VARIANT* result) {
  if (step_ < 1 || step_ > kSteps) return Restart();
  if (step_ == 1) {
    record_.fill(0);
    ULONGLONG uptime = uptime_.GetHundredths();
    BYTE head[6] = {0xED, 0xFE, static_cast<BYTE>(kRecordSize), 0, GetModelKind(), 1};
    std::copy(std::begin(head), std::end(head), record_.begin());
    for (int i = 0; i < 8; ++i) record_[6 + i] = static_cast<BYTE>(uptime >> (8 * i));
  }
  const Placement& place = kPlacements[step_ - 1];
  std::copy_n(values, place.count, record_.begin() + place.offset);
  if (step_ < kSteps) {
    ++step_;
    return;
  }
  VariantClear(result);
  CComSafeArrayExt::FromBytes(result, record_.data(), kRecordSize);
  step_ = 1;
  // The controller is left alone for a moment after each record; the calls
  // keep coming meanwhile instead of the worker thread being held.
  SetPause(kAfterRecordMs);
}

}  // namespace kelo::heraeus
