// CComCommunicationSerial: the serial transport. Raw mode hands every byte
// the device sends to the parser; protocol mode passes every read (and
// every tick) through the configured protocol on the worker thread. Either
// way a read lands in the array the parser gets: raw, or as the protocol's
// answer, it moves into the parser cache without a copy. What the protocol
// says of the device after a pass becomes the device message.
#pragma once

#include "platform/base/mutex.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/system/uptime.h"
#include "transports/framework/array_chunk.h"
#include "transports/framework/com_communication.h"
#include "transports/framework/trace_file.h"
#include "transports/serial/send_buffer.h"
#include "transports/serial/serial_ext_thread.h"

namespace kelo::serial {

struct ICommunicationSerial : kelo::transports::ICommunication {
  KELO_IID(0x2E34C3C7, 0x9F36, 0x4ED2, 0xB6, 0x62, 0x51, 0x22, 0xDE, 0xDD, 0x32, 0x8E);
  using Base = kelo::transports::ICommunication;
};

class CComCommunicationSerial : public transports::CComCommunication, public CSerialExtThread {
 public:
  static constexpr char kTraceName[] = "TraceSer.bin";

  explicit CComCommunicationSerial(transports::CCommunicationEvents* events,
                                   std::unique_ptr<ISerialLine> line = nullptr);
  ~CComCommunicationSerial() override;

  HRESULT StartTransport() override;
  HRESULT StopTransport() override;
  // Queues the data for the worker; S_OK once queued.
  HRESULT Send(const VARIANT& data) override;
  HRESULT Control(const VARIANT& hint, const VARIANT& in, VARIANT* out) override;
  // The line's own write stays reachable beside the transport's.
  using CSerial::Write;

 protected:
  HRESULT ApplyParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT WriteDefaultParameters(kelo::store::CKeloStoreDevice* device) override;
  HRESULT OnReserved2(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT Write(const BYTE* bytes, ULONG length) override;

  void OnEvent(LONG code, LONG value) override;
  void OnData(const BYTE* bytes, DWORD length) override;
  void OnProtocolData(transports::ArrayChunk chunk) override;
  bool OnProtocolMessage(LPCSTR text) override { return PutDeviceMessage(text); }
  void Trace(LPCSTR message) override;
  void OnLinkLost() override { SetOwnLinkState(kelo::transports::kLinkNotAvailable); }

 private:
  void SetOwnLinkState(ULONG state);
  void WriteQueuedEntry();
  // Stamps the chunk, traces it and queues it for the parser.
  void HandOver(transports::ArrayChunk chunk);

  transports::CTraceFile trace_;
  kelo::corelib::CUptime uptime_;
  kelo::Mutex message_lock_;
  CString last_message_ KELO_GUARDED_BY(message_lock_);
  kelo::Mutex state_lock_;
  ULONG own_link_state_ KELO_GUARDED_BY(state_lock_) = 0;
  bool cache_full_reported_ = false;
  kelo::corelib::CManagedObjectPtr<CSendBuffer> send_;
};

}  // namespace kelo::serial
