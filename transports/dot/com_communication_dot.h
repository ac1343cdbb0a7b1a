// CComCommunicationDot: the Dot transport of Zared washer-disinfectors. It
// reads the machine through the maker's client library, which exists for
// Windows only; on this platform the library is never available, so the
// worker reports that and ends.
#pragma once

#include <string>

#include "platform/base/mutex.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/system/thread_base.h"
#include "transports/dot/dot_texts.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/trace_file.h"

namespace kelo::dot {

struct ICommunicationDot : kelo::transports::ICommunication {
  KELO_IID(0x292393BA, 0xD45D, 0x4196, 0x88, 0xC5, 0xE2, 0x10, 0xE7, 0xD7, 0xB5, 0x69);
  using Base = kelo::transports::ICommunication;
};

enum StorageSectionConnectionParameterDotPropertyIds_t : ULONG {
  sdotcpidFriendlyName = 3,
  sdotcpidAddress = 4,
  sdotcpidStation = 5,
  sdotcpidMachineType = 6,
  sdotcpidPort = 7,
};

enum : UINT {
  kStringConnection = 500,
  kStringConnectionType = 1000,
  kStringConnectionParameters = 1100,
  kStringAddress = 1200,
  kStringStation = 1201,
  kStringPortFormat = 1211,
  kStringPortMask = 1212,
  kStringPort = 1310,
  kStringDotName = 2000,
  kStringUpdateDot = 4000,
};

// The client library binding. The maker ships it for Windows only; here it
// is never loaded and every call answers failure.
class CDotClientDll {
 public:
  bool IsAvailable() const { return false; }
};

class CComCommunicationDot;

class CThreadDot : public kelo::corelib::CThreadBase {
 public:
  explicit CThreadDot(CComCommunicationDot& owner) : owner_(owner) {}
  ~CThreadDot() override { Stop(); }

  // Written by ApplyParameters before the thread starts.
  DotEndpoint endpoint;
  int machineType = mpdmt852x;

 protected:
  void Run() override;

 private:
  CComCommunicationDot& owner_;
};

class CComCommunicationDot : public transports::CComCommunication {
 public:
  static constexpr char kTraceName[] = "TraceDot.bin";

  explicit CComCommunicationDot(transports::CCommunicationEvents* events) : CComCommunication(events) {}
  ~CComCommunicationDot() override;

  HRESULT StartTransport() override;
  HRESULT StopTransport() override;
  HRESULT Control(const VARIANT& hint, const VARIANT& in, VARIANT* out) override;

  // Worker callbacks.
  void OnDotLinkState(int code);
  void OnLibraryMissing();

  CThreadDot* Worker() const { return worker_.Get(); }

 protected:
  HRESULT ApplyParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT WriteDefaultParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT Write(const BYTE* bytes, ULONG length) override;

 private:
  void SetOwnLinkState(ULONG state);

  transports::CTraceFile trace_;
  kelo::corelib::CManagedObjectPtr<CThreadDot> worker_;
  kelo::Mutex state_lock_;
  ULONG own_link_state_ KELO_GUARDED_BY(state_lock_) = 0;
};

}  // namespace kelo::dot
