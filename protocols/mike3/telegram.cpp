#include "protocols/mike3/telegram.h"

#include <algorithm>
#include <cstring>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

namespace kelo::mike3 {

using kelo::protocols::CBuffer;
using kelo::corelib::CComSafeArrayExt;

namespace {

constexpr BYTE kAck[] = {0x10, 0x06, 0x01};

void Swap(BYTE* field, int width) { std::reverse(field, field + width); }

}  // namespace

ULONG CTelegram::WriteRequestData(BYTE*, ULONG) const { return 0; }

bool CTelegram::SendRequest(VARIANT* output) {
  if (status_ != kRequestDue) return false;
  BYTE request[kMaxRequest + 1] = {kDle, GetCommand()};
  ULONG length = 2 + WriteRequestData(request + 2, sizeof(request) - 2);
  if (length > kMaxRequest || !CComSafeArrayExt::FromBytes(output, request, length)) return false;
  status_ = kAnswerAwaited;
  return true;
}

CTelegram::Outcome CTelegram::ParseAnswer(CBuffer& buffer, VARIANT* result) {
  if (status_ != kAnswerAwaited) return kWaiting;
  const BYTE* bytes = buffer.GetData();
  ULONG size = buffer.GetLength();
  if (size < 3) return kWaiting;
  if (bytes[0] != kDle || bytes[2] != 0x01) {
    status_ = kAnswerFinished;
    buffer.Clear();
    return kRejected;
  }
  if (bytes[1] != 0x06) {
    status_ = kRequestDue;
    buffer.Clear();
    return kNegative;
  }
  ULONG expected = GetAnswerDataLength();
  if (size < expected + 4) return kWaiting;
  BYTE data[kMaxAnswerData] = {};
  ULONG count = 0, at = 3;
  BYTE sum = 0;
  while (count < expected) {
    if (at >= size) return kWaiting;
    BYTE b = bytes[at++];
    if (b == kDle) {
      if (at >= size) return kWaiting;
      // A lone DLE inside the data is no answer of this link.
      if (bytes[at++] != kDle) {
        status_ = kAnswerFinished;
        buffer.Clear();
        return kRejected;
      }
    }
    data[count++] = b;
    sum = static_cast<BYTE>(sum + b);
  }
  if (at >= size) return kWaiting;
  bool matches = bytes[at] == sum;
  status_ = kAnswerFinished;
  buffer.Clear();
  if (!matches) return kRejected;
  OnAnswer(data, expected, result);
  return kCompleted;
}

bool CTelegram::SendAck(VARIANT* output) {
  if (status_ != kAnswerFinished) return false;
  VariantClear(output);
  CComSafeArrayExt::FromBytes(output, kAck, sizeof(kAck));
  status_ = kRequestDue;
  return true;
}

void CTelegram::PassOn(Record& record, VARIANT* result) const {
  // The time of the answer, on which the parser places its samples.
  ULONGLONG uptime = WorkingSet().Uptime().GetHundredths();
  for (ULONG i = 0; i < kRecordUptimeSize; ++i, uptime >>= 8) {
    record[kRecordUptimeOffset + i] = static_cast<BYTE>(uptime & 0xFF);
  }
  record[13] = static_cast<BYTE>(KindOf());
  VariantClear(result);
  CComSafeArrayExt::FromBytes(result, record.data(), kRecordSize);
}

void CTelegram::PlaceSwapped(Record& record, ULONG at, const BYTE* data, ULONG length,
                             std::span<const ULONG> fieldOffsets, int width) {
  if (at + length > kRecordSize) return;
  std::memcpy(record.data() + at, data, length);
  for (ULONG offset : fieldOffsets) {
    if (offset + width <= length) Swap(record.data() + at + offset, width);
  }
}

void CTelegramErrorStates::OnAnswer(const BYTE* data, ULONG length, VARIANT* result) {
  static constexpr ULONG kFields[] = {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29};
  Record record{};
  PlaceSwapped(record, kRecordDataOffset, data, length, kFields, 2);
  PassOn(record, result);
}

ULONG CTelegramInOutStates::WriteRequestData(BYTE* target, ULONG room) const {
  if (room < 1) return 0;
  target[0] = group_;
  return 1;
}

void CTelegramInOutStates::OnAnswer(const BYTE* data, ULONG length, VARIANT* result) {
  static constexpr ULONG kFields[] = {1, 3};
  if (CWorkingSet::Group* store = WorkingSet().GroupStore(group_)) {
    Record swapped{};
    PlaceSwapped(swapped, 0, data, length, kFields, 2);
    std::copy_n(swapped.begin(), store->size(), store->begin());
    return;
  }
  Record record{};
  const ULONG groupBytes = CWorkingSet::kGroupBytes;
  std::copy(WorkingSet().GroupStore(1)->begin(), WorkingSet().GroupStore(1)->end(), record.begin() + kRecordDataOffset);
  std::copy(WorkingSet().GroupStore(2)->begin(), WorkingSet().GroupStore(2)->end(),
            record.begin() + kRecordDataOffset + groupBytes);
  PlaceSwapped(record, kRecordDataOffset + 2 * groupBytes, data, length, kFields, 2);
  PassOn(record, result);
}

void CTelegramOperatingData::OnAnswer(const BYTE* data, ULONG length, VARIANT* result) {
  static constexpr ULONG kFields[] = {1, 3};
  std::copy(data + 7, data + 11, WorkingSet().Firmware().begin());
  Record record{};
  PlaceSwapped(record, kRecordDataOffset, data, length, kFields, 2);
  PassOn(record, result);
}

void CTelegramOperatingState::OnAnswer(const BYTE* data, ULONG length, VARIANT* result) {
  // The short answer of older firmware carries nothing the parser reads.
  if (length < 33) return;
  static constexpr ULONG kFields[] = {11, 13};
  WorkingSet().SetProgrammeRunning(data[1] == 7);
  Record record{};
  PlaceSwapped(record, kRecordDataOffset, data, length, kFields, 2);
  PassOn(record, result);
}

void CTelegramStatistics::OnAnswer(const BYTE* data, ULONG length, VARIANT* result) {
  static constexpr ULONG kFields[] = {1, 5, 9, 13, 17, 21, 25, 29};
  Record record{};
  PlaceSwapped(record, kRecordDataOffset, data, length, kFields, 4);
  PassOn(record, result);
}

}  // namespace kelo::mike3
