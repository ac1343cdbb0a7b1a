// CComDevice: the device object's work behind IDevice, IDevice2 and
// IDevice3. It picks the model from the device storage, builds the
// transport and parser named there, relays their requests as its own
// events and gives every new record its copy of the device.
//
// The operations come from the devices engine, which serialises them. The
// event handlers run on the transport's reader thread; the model they use
// is guarded against a concurrent Create or SetStorage.
#pragma once

#include <memory>
#include <span>

#include "platform/base/mutex.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/atl/cstringarray.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/device_interfaces.h"
#include "devices/framework/device_model_table.h"
#include "platform/stg/storage.h"

namespace kelo::devices {

class CDeviceBase;
class CDeviceEventSink;

class CComDevice {
 public:
  CComDevice();
  CComDevice(const CComDevice&) = delete;
  CComDevice& operator=(const CComDevice&) = delete;
  virtual ~CComDevice();

  virtual void OnParserNewRecord(IDispatch** record);
  virtual void OnTransportGetFolder(const VARIANT& type, VARIANT* folder);
  virtual HRESULT SetStream(IUnknown* stream);
  virtual HRESULT Prepare(const VARIANT& hint, IDispatch* storage);
  virtual HRESULT Create(IDispatch* storage);
  virtual HRESULT Refresh(const VARIANT& hint, IDispatch* storage);
  virtual HRESULT DescribeModels(IDispatch* storage);
  virtual HRESULT Connect();
  virtual HRESULT Disconnect();
  virtual HRESULT Control(const VARIANT& hint, const VARIANT& in, VARIANT* out) { return E_NOTIMPL; }
  virtual HRESULT UpdateStorage(IDispatch* storage);
  virtual HRESULT ResetConnection(IDispatch* storage);
  virtual HRESULT Construct(const VARIANT& parameters, VARIANT* target);
  virtual HRESULT Config(const VARIANT& source, const VARIANT& parameters, VARIANT* target);
  virtual HRESULT RefreshModel(const VARIANT& hint, const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT DescribeAllModels(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT DescribeModel(const kelo::corelib::CKeloStorage& storage, CDeviceBase* model, HRESULT previous);
  virtual HRESULT WriteModelStorage(CDeviceBase* model, const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT PrepareModel(const VARIANT& hint, const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT CreateObjects(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT ConfigStorage(ULONG hint, const CString& filter, const kelo::corelib::CKeloStorage& target);
  virtual HRESULT UpdateModelStorage(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT CreateTransport(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT SelectModel(const kelo::corelib::CKeloStorage& storage);
  virtual std::span<const DeviceModelEntry> GetModelTable() = 0;
  virtual void FireOnNewRecord(IDispatch** record, IDispatch* device) = 0;
  virtual void FireOnGetFolder(const VARIANT& type, IDispatch* device, VARIANT* folder) = 0;
  virtual CDeviceEventSink* GetParserSink() = 0;
  virtual CDeviceEventSink* GetTransportSink() = 0;

  HRESULT SetStorage(IDispatch* storage);
  std::unique_ptr<CDeviceBase> CreateModel(const char* id);
  std::unique_ptr<CDeviceBase> CreateModelFromStorage(const kelo::corelib::CKeloStorage& storage);
  static CComPtr<IDispatch> CreateFromClsidProperty(const kelo::corelib::CKeloProperty& property);
  HRESULT ForwardRequest(const VARIANT& hint, const VARIANT& in, VARIANT* out);

  // The sinks' entry points.
  static HRESULT HandleParserEvent(CComDevice& device, DISPID id, DISPPARAMS* params);
  static HRESULT HandleTransportEvent(CComDevice& device, DISPID id, DISPPARAMS* params);

 protected:
  // Stops a running transport and lets go of both event sources; the
  // module's class calls it before its sinks and connection point go.
  void ShutDown();

 private:
  void ReplaceModel(std::unique_ptr<CDeviceBase> model);
  HRESULT StopAndUnadvise();
  // The message of a device that cannot record; a missing class is named.
  void ReportProblem(UINT stringId, const CString& missingClass = CString());
  // The model's default parser as braced text, or empty.
  CString DefaultParserText();
  // A copy of the device's storage, taken under the lock: the handlers on
  // the transport's thread read it too.
  kelo::corelib::CKeloStorage DeviceStorage() KELO_EXCLUDES(model_lock_);
  void PrepareRecord(const kelo::corelib::CKeloStorage& device, const kelo::corelib::CKeloStorage& record);

  CComPtr<IStream> stream_;
  CComPtr<kelo::transports::ICommunication> transport_;
  kelo::corelib::CKeloStorage storage_ KELO_GUARDED_BY(model_lock_);
  std::unique_ptr<CDeviceBase> model_ KELO_GUARDED_BY(model_lock_);
  // Guards the model and the storage between the operations and the
  // handlers on the transport's thread; never held while the transport
  // stops, which waits for that thread.
  kelo::Mutex model_lock_;
};

}  // namespace kelo::devices
