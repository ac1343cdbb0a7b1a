#include "protocols/jumo/frame_modbus.h"

#include "platform/base/mutex.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/ng/crc16.h"

namespace kelo::jumo {

using kelo::protocols::CBuffer;
using kelo::protocols::CCrc16ModBus;
using kelo::protocols::CFrameBase;
using kelo::protocols::Complete;
using kelo::protocols::Failed;
using kelo::protocols::Sent;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CUptime;
using kelo::corelib::MakeManaged;

namespace {

kelo::Mutex& UptimeLock() {
  static kelo::Mutex lock;
  return lock;
}

}  // namespace

ULONGLONG JumoUptimeHundredths() {
  kelo::MutexLock hold(UptimeLock());
  static CUptime uptime KELO_GUARDED_BY(UptimeLock());
  return uptime.GetHundredths();
}

bool CFrameModBus::BuildRequest(VARIANT* output) {
  CBuffer request;
  request.AppendByte(GetSlaveAddress());
  request.AppendByte(GetFunctionCode());
  WriteRequestData(request);
  WORD crc = GetCrc(request);
  request.AppendWord(crc);
  CComSafeArrayExt::FromBytes(output, request.GetData(), request.GetLength());
  return true;
}

void CFrameModBus::WriteRequestData(CBuffer& buffer) {
  WORD start = GetStartRegister(), count = GetRegisterCount();
  BYTE data[4] = {static_cast<BYTE>(start >> 8), static_cast<BYTE>(start), static_cast<BYTE>(count >> 8),
                  static_cast<BYTE>(count)};
  buffer.Append(data, sizeof data);
}

WORD CFrameModBus::GetCrc(const CBuffer& buffer) {
  CCrc16ModBus crc;
  crc.UpdateBlock(buffer.GetData(), buffer.GetLength(), true);
  return crc.GetValue();
}

CManagedObjectPtr<CFrameBase> CFrameModBusRead::NextFrame(int outcome) {
  switch (outcome) {
    case Sent:
    case Failed:
      return this;
    case Complete:
      return CreateNextFrame();
    default:
      return nullptr;
  }
}

// An answer is refused as soon as a byte of its head shows it is not the
// answer to this request (another slave, an exception, another function, a
// byte count other than the registers asked for), and once complete when
// its CRC is wrong: a refused answer is never passed on.
int CFrameModBusRead::ParseAnswer(CBuffer& buffer, VARIANT* result) {
  ULONG size = buffer.GetLength();
  if (size < 2) return kIncomplete;
  const BYTE* b = buffer.GetData();
  bool head_ok = b[0] == GetSlaveAddress() && b[1] == GetFunctionCode();
  if (head_ok && size >= 3) head_ok = b[2] == 2u * GetRegisterCount();
  if (!head_ok) {
    buffer.Clear();
    return Failed;
  }
  if (size < 3 || size < b[2] + kAnswerOverhead) return kIncomplete;
  ULONG body = b[2] + 3u;
  CCrc16ModBus crc;
  crc.UpdateBlock(b, body, true);
  if (crc.GetValue() != static_cast<WORD>(b[body] | (b[body + 1] << 8))) {
    buffer.Clear();
    return Failed;
  }
  PassOn(buffer, result);
  return Complete;
}

void CFrameModBusRead::PassOn(const CBuffer& buffer, VARIANT* result) {
  ULONG size = buffer.GetLength();
  if (size > kMaxRecord - kRecordHead) size = kMaxRecord - kRecordHead;
  CBuffer record;
  record.AppendWord(0xFEED);
  record.AppendWord(static_cast<WORD>(size + kRecordHead));
  record.AppendByte(1);
  record.AppendQword(JumoUptimeHundredths());
  record.AppendWord(GetStartRegister());
  record.Append(buffer.GetData(), size);
  CComSafeArrayExt::FromBytes(result, record.GetData(), record.GetLength());
}

CManagedObjectPtr<CFrameBase> CFrameModBusReadInputBinary::CreateNextFrame() { return MakeManaged<CFrameModBusReadDeviceInformations>(); }
CManagedObjectPtr<CFrameBase> CFrameModBusReadDeviceInformations::CreateNextFrame() { return MakeManaged<CFrameModBusReadInputAnalog>(); }
CManagedObjectPtr<CFrameBase> CFrameModBusReadInputAnalog::CreateNextFrame() { return MakeManaged<CFrameModBusReadInputBinary>(); }

}  // namespace kelo::jumo
