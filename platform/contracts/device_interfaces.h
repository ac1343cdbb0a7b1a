// The contract of every device module with the devices engine (IDevice,
// IDevice2, IDevice3 and the event interface _IDeviceEvents). The device
// object drives a parser and a transport and sinks their events, so their
// contracts come with this one.
#pragma once

#include "platform/contracts/parser_interfaces.h"
#include "platform/contracts/transport_interfaces.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::devices {

struct IDevice : IDispatch {
  KELO_IID(0x7540DFB4, 0x943C, 0x4FC1, 0x89, 0x53, 0x40, 0xAA, 0xAB, 0xAC, 0xFF, 0x89);
  using Base = IDispatch;

  virtual HRESULT put_Options(LONG Options) = 0;
  virtual HRESULT get_Options(LONG* Options) = 0;
  virtual HRESULT SetStream(IUnknown* Stream) = 0;
  virtual HRESULT Create(IDispatch* Storage) = 0;
  virtual HRESULT DescribeModels(IDispatch* Storage) = 0;
  virtual HRESULT Connect() = 0;
  virtual HRESULT Disconnect() = 0;
  virtual HRESULT Control(VARIANT Hint, VARIANT In, VARIANT* Out) = 0;
  virtual HRESULT UpdateStorage(IDispatch* Storage) = 0;
  virtual HRESULT ResetConnection(IDispatch* Storage) = 0;
  virtual HRESULT SetStorage(IDispatch* Storage) = 0;
};

struct IDevice2 : IDevice {
  KELO_IID(0xBD3F387F, 0x4379, 0x4854, 0x94, 0x14, 0x52, 0x0C, 0x33, 0x95, 0x7D, 0xBB);
  using Base = IDevice;

  virtual HRESULT Prepare(VARIANT Hint, IDispatch* Storage) = 0;
  virtual HRESULT Refresh(VARIANT Hint, IDispatch* Storage) = 0;
};

struct IDevice3 : IDevice2 {
  KELO_IID(0x548AB808, 0x1C72, 0x45C3, 0x81, 0x53, 0xA0, 0x91, 0x10, 0xB4, 0xA2, 0xE6);
  using Base = IDevice2;

  virtual HRESULT Construct(VARIANT Parameters, VARIANT* Target) = 0;
  virtual HRESULT Config(VARIANT Source, VARIANT Parameters, VARIANT* Target) = 0;
};

inline constexpr IID DIID__IDeviceEvents = {0x89D00963, 0x82E0, 0x47AA, {0xB8, 0xE0, 0xEF, 0xE7, 0x4F, 0x8A, 0x42, 0x49}};

enum eDispIdDeviceEvents : DISPID {
  DISPID_DEVICE_EVENTS_ON_NEW_RECORD = 1,     // IDispatch** RecordStorage, IDispatch* DeviceStorage
  DISPID_DEVICE_EVENTS_ON_GET_FOLDER = 2,     // VARIANT Type, IDispatch* DeviceStorage, VARIANT* Folder
  DISPID_DEVICE_EVENTS_ON_GET_PARAMETERS = 3, // VARIANT Hint, VARIANT In, VARIANT* Out (never fired)
};

// Dispatch ids of the device operations, in interface order.
enum eDispIdDevice : DISPID {
  DISPID_DEVICE_OPTIONS = 1,
  DISPID_DEVICE_SET_STREAM,
  DISPID_DEVICE_CREATE,
  DISPID_DEVICE_DESCRIBE_MODELS,
  DISPID_DEVICE_CONNECT,
  DISPID_DEVICE_DISCONNECT,
  DISPID_DEVICE_CONTROL,
  DISPID_DEVICE_UPDATE_STORAGE,
  DISPID_DEVICE_RESET_CONNECTION,
  DISPID_DEVICE_SET_STORAGE,
  DISPID_DEVICE_PREPARE,
  DISPID_DEVICE_REFRESH,
  DISPID_DEVICE_CONSTRUCT,
  DISPID_DEVICE_CONFIG,
};

}  // namespace kelo::devices
