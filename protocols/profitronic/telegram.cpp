#include "protocols/profitronic/telegram.h"

#include <algorithm>
#include <cctype>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/clock.h"

namespace kelo::profitronic {

using kelo::protocols::CBuffer;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

BYTE Sum(const BYTE* data, ULONG count) {
  BYTE sum = 0;
  for (ULONG i = 0; i < count; ++i) sum = static_cast<BYTE>(sum + data[i]);
  return sum;
}

void WriteByte(VARIANT* output, BYTE value) {
  VariantClear(output);
  CComSafeArrayExt::FromBytes(output, &value, 1);
}

}  // namespace

CManagedObjectPtr<CTelegram> CTelegram::Step(CBuffer& buffer, VARIANT* output, VARIANT* result) {
  ULONGLONG now = GetTickCount64();
  if (paused_ && now < pause_until_) {
    phase_start_ = now;
    phase_start_set_ = true;
    return this;
  }
  paused_ = false;
  if (phase_start_set_ && now - phase_start_ > kPhaseTimeoutMs) {
    if (++retries_ >= kMaxTimeouts) {
      SetLinkStatus(result, kLinkLost);
      return MakeManaged<CTelegramSendId>(WorkingSet());
    }
    phase_ = kCommandDue;
  }
  if (phase_ == kCommandDue) {
    buffer.Clear();
    if (SendRequest(output)) {
      phase_ = kStatusAwaited;
      phase_start_ = now;
      phase_start_set_ = true;
    }
    return this;
  }
  if (phase_ == kStatusAwaited) {
    if (buffer.IsEmpty()) return this;
    if (buffer.GetData()[0] != 0 || GetRemaining() == 0) return StepStatus(buffer, result);
    OnAccepted(result);
    phase_ = kDataAwaited;
    phase_start_ = now;
    buffer.Consume(1);
  }
  return StepBlock(buffer, output, result, now);
}

CManagedObjectPtr<CTelegram> CTelegram::StepStatus(CBuffer& buffer, VARIANT* result) {
  BYTE status = buffer.GetData()[0];
  buffer.Clear();
  if (status == 0) {
    OnAccepted(result);
    return NextTelegram(kFinished);
  }
  CManagedObjectPtr<CTelegram> next = NextTelegram(status);
  if (status == kBusy && next != nullptr) next->SetPause(kBusyPauseMs);
  return next;
}

CManagedObjectPtr<CTelegram> CTelegram::StepBlock(CBuffer& buffer, VARIANT* output, VARIANT* result, ULONGLONG now) {
  ULONG data = std::min<ULONG>(expected_, kBlockData);
  if (!buffer.HasAtLeast(data + 1)) return this;
  phase_start_ = now;
  const BYTE* block = buffer.GetData();
  bool matches = Sum(block, data) == block[data];
  if (matches) OnData(block, data, result);
  buffer.Clear();
  if (!matches) {
    WriteByte(output, 0x01);
    phase_ = kCommandDue;
    return this;
  }
  WriteByte(output, 0x00);
  expected_ -= data;
  if (expected_ == 0) return NextTelegram(kFinished);
  return this;
}

bool CTelegram::SendRequest(VARIANT* output) {
  BYTE command[5] = {GetCommand(), GetSubCommand(), GetParameterByte(), GetDataCount(), 0};
  command[4] = Sum(command, 4);
  VariantClear(output);
  if (!CComSafeArrayExt::FromBytes(output, command, sizeof(command))) return false;
  expected_ = GetDataCount();
  OnCommandSent();
  return true;
}

void CTelegram::OnData(const BYTE*, ULONG, VARIANT*) {}

void CTelegram::OnAccepted(VARIANT*) {}

void CTelegram::PassOn(VARIANT* result, const BYTE* data, ULONG count, BYTE type) {
  ULONG total = count + 6;
  if (total > 0xFFFF) return;
  std::vector<BYTE> record{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 2, type};
  record.insert(record.end(), data, data + count);
  VariantClear(result);
  CComSafeArrayExt::FromBytes(result, record.data(), total);
}

void CTelegram::SetLinkStatus(VARIANT* result, DWORD code) {
  VariantClear(result);
  result->vt = VT_UI4;
  result->ulVal = code;
}

void CTelegram::SetPause(ULONGLONG ms) {
  pause_until_ = GetTickCount64() + ms;
  paused_ = true;
}

void CTelegram::Restart() {
  phase_ = kCommandDue;
  phase_start_set_ = false;
  retries_ = 0;
  expected_ = 0;
}

CManagedObjectPtr<CTelegram> CTelegramSendId::NextTelegram(int reason) {
  if (reason == kFinished) return MakeManaged<CTelegramExternEnable>(WorkingSet());
  return MakeManaged<CTelegramSendId>(WorkingSet());
}

CManagedObjectPtr<CTelegram> CTelegramExternEnable::NextTelegram(int reason) {
  if (reason == kFinished) return MakeManaged<CTelegramProcessData>(WorkingSet());
  return MakeManaged<CTelegramReset>(WorkingSet());
}

CManagedObjectPtr<CTelegram> CTelegramReset::NextTelegram(int reason) {
  if (reason == kBusy) return MakeManaged<CTelegramReset>(WorkingSet());
  return MakeManaged<CTelegramSendId>(WorkingSet());
}

void CTelegramReadArray::OnData(const BYTE* data, ULONG count, VARIANT* result) {
  // Never beyond the array, whatever the counts of the reads say.
  ULONG room = total_ - static_cast<ULONG>(std::min<size_t>(collected_.size(), total_));
  ULONG taken = std::min(count, room);
  collected_.insert(collected_.end(), data, data + taken);
  if (taken != 0 && collected_.size() == total_) OnComplete(result);
}

void CTelegramProcessData::OnComplete(VARIANT* result) {
  std::vector<BYTE> data = Collected();
  CWorkingSet& ws = *WorkingSet();
  BYTE state = data[kStateOffset];
  if (state == 1 || state == 2) {
    if (ws.IsRunning()) {
      auto begin = data.begin() + kTextOffset;
      auto end = std::find(begin, data.end(), BYTE{0});
      bool blank = std::all_of(begin, end, [](BYTE c) { return std::isspace(c) != 0; });
      if (!blank) ws.SetProtocolPending(true);
    } else if (ws.IsProtocolPending()) {
      // The previous cycle's protocol comes first: until it is read the
      // parser does not see the new cycle start.
      data[kStateOffset] = 0;
      ws.ClearDeadline();
    } else {
      ws.SetProtocolPending(false);
      ws.SetRunning(true);
    }
  } else if (ws.IsRunning()) {
    if (ws.IsProtocolPending()) ws.SetDeadline(GetTickCount64() + CWorkingSet::kProtocolGraceMs);
    ws.SetRunning(false);
  }
  PassOn(result, data.data(), kSize, kRecordProcessData);
}

CManagedObjectPtr<CTelegram> CTelegramProcessData::NextTelegram(int reason) {
  CWorkingSet* ws = WorkingSet();
  if (reason == kBusy) return MakeManaged<CTelegramProcessData>(ws);
  if (reason != kFinished) return MakeManaged<CTelegramReset>(ws);
  bool changed = ws->TakeChanged();
  if (changed && ws->IsRunning()) return MakeManaged<CTelegramProtocols>(ws, true);
  if (!ws->IsRunning() && ws->IsProtocolPending()) return MakeManaged<CTelegramProtocols>(ws, false);
  return MakeManaged<CTelegramProcessData>(ws);
}

BYTE CTelegramProtocols::GetDataCount() const {
  return static_cast<BYTE>(std::min(kSize - std::min(offset_, kSize), kReadSize));
}

bool CTelegramProtocols::CheckHolds(const std::vector<BYTE>& protocol) {
  if (protocol.size() < kSize) return false;
  BYTE check = kCheckSeed;
  for (ULONG i = kCheckFirst; i < kCheckByte; ++i) check ^= protocol[i];
  return check == protocol[kCheckByte];
}

void CTelegramProtocols::OnComplete(VARIANT* result) {
  if (discard_) return;
  CWorkingSet& ws = *WorkingSet();
  if (CheckHolds(Collected())) {
    PassOn(result, Collected().data(), kSize, kRecordProtocol);
    ws.SetProtocolPending(false);
  } else if (ws.DeadlinePassed(GetTickCount64())) {
    std::vector<BYTE> zeros(kSize, 0);
    PassOn(result, zeros.data(), kSize, kRecordProtocol);
    ws.SetProtocolPending(false);
  }
}

CManagedObjectPtr<CTelegram> CTelegramProtocols::NextTelegram(int reason) {
  if (reason != kFinished && reason != kBusy) return nullptr;
  if (reason == kFinished) offset_ = static_cast<ULONG>(Collected().size());
  if (offset_ < kSize) {
    Restart();
    return this;
  }
  return MakeManaged<CTelegramProcessData>(WorkingSet());
}

}  // namespace kelo::profitronic
