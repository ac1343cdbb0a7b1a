// CComCommunication: what every transport shares behind ICommunication:
// the log stream, the parser, the device store of the last Configure and
// the parser cache. A transport implements the link: parameters, start,
// stop and Write.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/stg/storage.h"
#include "store/kelo_store_device.h"
#include "transports/framework/cache.h"
#include "platform/contracts/transport_interfaces.h"

namespace kelo::transports {

// What the COM object offers its implementation: its own face and the events.
class CCommunicationEvents {
 public:
  virtual ICommunication* GetCommunication() = 0;
  // OnGetFolder of every sink; the answer of the last sink that answers.
  virtual CComVariant FireGetFolder(LONG type) = 0;

 protected:
  ~CCommunicationEvents() = default;
};

class CComCommunication {
 public:
  explicit CComCommunication(CCommunicationEvents* events);
  virtual ~CComCommunication();
  CComCommunication(const CComCommunication&) = delete;
  CComCommunication& operator=(const CComCommunication&) = delete;

  HRESULT SetStream(IUnknown* stream);
  HRESULT SetParser(IUnknown* parser);
  HRESULT GetParser(IUnknown** parser);
  HRESULT Configure(IDispatch* storage);
  HRESULT WriteParameters(IDispatch* storage);
  virtual HRESULT Control(const VARIANT& hint, const VARIANT& in, VARIANT* out);
  virtual HRESULT Send(const VARIANT& data);
  HRESULT Reserved1(IDispatch* storage);
  HRESULT Reserved2(IDispatch* storage);
  virtual HRESULT StartTransport() = 0;
  virtual HRESULT StopTransport() = 0;

 protected:
  virtual HRESULT ApplyParameters(kelo::store::CKeloStoreDevice* device) = 0;
  virtual HRESULT WriteDefaultParameters(kelo::store::CKeloStoreDevice* device) = 0;
  virtual HRESULT OnReserved2(const kelo::corelib::CKeloStorage&) { return S_OK; }
  virtual HRESULT Write(const BYTE* bytes, ULONG length) = 0;

  // One line of text to the host's log stream, with its terminating zero.
  void WriteLog(LPCSTR text);
  // The device's connection state and message, with notification.
  bool SetLinkState(ULONG state);
  ULONG GetLinkState();
  bool SetDeviceMessage(LPCSTR text);
  // The same, making the message where the device module made none.
  bool PutDeviceMessage(LPCSTR text);
  // Bit 0 of information property 17 and state 5: a cycle is recorded.
  bool IsRecordingCycle();

  CCommunicationEvents* Events() const { return events_; }
  kelo::parsers::IParser* Parser() const { return parser_.Get(); }
  kelo::store::CKeloStoreDevice* Device() const { return device_.Get(); }
  CCache& Cache() { return *cache_; }

 private:
  CCommunicationEvents* events_;
  CComPtr<IStream> log_;
  CComPtr<kelo::parsers::IParser> parser_;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevice> device_;
  kelo::corelib::CManagedObjectPtr<CCache> cache_;
};

// The bytes Send and the send queues write: a text in the ANSI code page
// without its zero, one byte, or a byte array's elements. False for
// anything else.
bool VariantToBytes(const VARIANT& data, std::string* bytes);

}  // namespace kelo::transports
