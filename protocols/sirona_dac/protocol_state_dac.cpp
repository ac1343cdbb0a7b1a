#include "protocols/sirona_dac/protocol_state_dac.h"

#include <algorithm>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/clock.h"

namespace kelo::sirona_dac {

using kelo::protocols::CBuffer;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Tick counts wrap through 0; the difference stays right across it.
DWORD Since(DWORD tick) { return GetTickCount() - tick; }

// Appends the bytes of a VT_ARRAY|VT_UI1 input, no more than fit below limit.
void AppendBounded(CBuffer& buffer, const VARIANT* input, ULONG limit) {
  if (input == nullptr) return;
  ULONG count = CComSafeArrayExt::GetByteCount(*input);
  ULONG room = buffer.GetLength() < limit ? limit - buffer.GetLength() : 0;
  void* data = nullptr;
  if (count == 0 || room == 0 || FAILED(SafeArrayAccessData(input->parray, &data))) return;
  buffer.Append(data, std::min(count, room));
  SafeArrayUnaccessData(input->parray);
}

WORD Scaled(double value) { return static_cast<WORD>(static_cast<int>(static_cast<long long>(value + 0.5))); }

// Polling order of the DAC 2000 table.
constexpr WORD kAddresses2000[CProtocolStateDac2000::kAddressCount] = {
    0x650A, 0x650B, 0x6514, 0x6515, 0x6516, 0x6517, 0x6518, 0x6519, 0x7300, 0x3000, 0x2C00,
};

constexpr WORD kAddressSerialLow = 0x650A, kAddressSerialHigh = 0x650B;
constexpr WORD kAddressCounterFirst = 0x6514, kAddressCounterLast = 0x6519;
constexpr WORD kAddressState = 0x7300, kAddressTemperature = 0x3000, kAddressPressure = 0x2C00;

}  // namespace

CProtocolState* CProtocolStateDac::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  // Read on every call, the up-time sees every wrap of the tick count.
  clock_.GetMilliseconds();
  AppendBounded(buffer_, input, kMaxReceive);
  Step(output, result);
  return this;
}

bool CProtocolStateDac::Pausing() {
  if (!pausing_) return false;
  if (Since(pause_start_) < GetPause()) return true;
  pausing_ = false;
  return false;
}

bool CProtocolStateDac::AnswerValid() const {
  const BYTE* a = buffer_.GetData();
  BYTE check = static_cast<BYTE>(a[0] ^ a[1] ^ a[2] ^ a[3]);
  return a[4] == check && a[0] == static_cast<BYTE>(GetAddress(index_) >> 8);
}

void CProtocolStateDac::Step(VARIANT* output, VARIANT* result) {
  if (Pausing()) return;
  if (!buffer_.HasAtLeast(kAnswerLength)) {
    if (requested_ && Since(last_request_) <= kAnswerTimeout) return;
    SendRequest(output);
    return;
  }
  if (!AnswerValid()) {
    CManagedObjectPtr<CProcessData> message = MakeManaged<CProcessDataMessage>(buffer_.GetData(), buffer_.GetLength());
    Deliver(*message, output, result, false);
    return;
  }
  DecodeAnswer(GetAddress(index_), buffer_.GetData());
  if (!NextIndex()) {
    SendRequest(output);
    return;
  }
  Deliver(*record_, output, result, true);
}

void CProtocolStateDac::Deliver(CProcessData& record, VARIANT* output, VARIANT* result, bool processData) {
  if (result == nullptr) {
    SendRequest(output);
    return;
  }
  record.Write(result, clock_.GetHundredths());
  // A raw message leaves the pass's values in place: the pass goes on at
  // the same address and its record must still show what came before.
  if (processData) record_->Clear();
  buffer_.Clear();
  last_request_ = GetTickCount() - kSendAtOnce;
}

void CProtocolStateDac::SendRequest(VARIANT* output) {
  buffer_.Clear();
  last_request_ = GetTickCount();
  requested_ = true;
  WORD address = GetAddress(index_);
  BYTE request[5] = {static_cast<BYTE>(address >> 8), static_cast<BYTE>(address), 0, 0, 0};
  request[4] = static_cast<BYTE>(request[0] ^ request[1] ^ request[2] ^ request[3]);
  if (output != nullptr) {
    VariantClear(output);
    CComSafeArrayExt::FromBytes(output, request, sizeof request);
  }
  pause_start_ = last_request_;
  pausing_ = true;
}

CProtocolStateDac2000::CProtocolStateDac2000() { record_ = MakeManaged<CProcessData2000>(); }

WORD CProtocolStateDac2000::GetAddress(WORD index) const {
  return index < kAddressCount ? kAddresses2000[index] : kAddresses2000[0];
}

bool CProtocolStateDac2000::NextIndex() {
  if (index_ + 1 < kAddressCount) {
    ++index_;
    return false;
  }
  index_ = 0;
  return true;
}

void CProtocolStateDac2000::DecodeAnswer(WORD address, const BYTE* answer) {
  using namespace dac_record;
  BYTE* image = record_->Image();
  BYTE b1 = answer[1], b2 = answer[2], b3 = answer[3];
  double raw = b2 * 256.0 + b1;
  if (address == kAddressPressure) {
    PutBigEndian16(image, kOffsetPressure, Scaled(raw * 1024 / 65536 * 100));
  } else if (address == kAddressTemperature) {
    PutBigEndian16(image, kOffsetTemperature, Scaled(raw * 100 / 410 * 10));
  } else if (address == kAddressSerialLow) {
    image[kOffsetSerial] = b3;
    image[kOffsetSerial + 1] = 0;
    image[kOffsetSerial + 2] = 0;
  } else if (address == kAddressSerialHigh) {
    image[kOffsetSerial + 1] = b3;
  } else if (address >= kAddressCounterFirst && address <= kAddressCounterLast) {
    if (address == kAddressCounterFirst) std::fill(std::begin(counters_), std::end(counters_), BYTE{0});
    counters_[address - kAddressCounterFirst] = b3;
    if (address == kAddressCounterLast) {
      DWORD n = 0;
      for (int i = 0; i < 6; i += 2) n += counters_[i] + counters_[i + 1] * 256u;
      PutCycleCount(image, n);
    }
  } else if (address == kAddressState) {
    image[kOffsetState] = b1;
    image[kOffsetProgram] = b2;
  }
}

}  // namespace kelo::sirona_dac
