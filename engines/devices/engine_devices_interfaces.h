// The devices engine's interfaces: IEngineDevices with its two extensions,
// the event interface its clients sink, and the device type collection.
#pragma once

#include "platform/contracts/engine_interfaces.h"

namespace kelo::devices_engine {

// clang-format off
inline constexpr IID DIID__IEngineDevicesEvents = {0x6E5ED0BE, 0xB524, 0x4D6D, {0x95, 0x3D, 0xFB, 0x0C, 0x0C, 0x82, 0xC5, 0xC1}};
// clang-format on

enum eDispIdEngineDevices : DISPID {
  DISPID_DEVICES_GET_DEVICE_COLLECTION = 20,
  DISPID_DEVICES_CREATE_DEVICES = 21,
  DISPID_DEVICES_DESTROY_DEVICES = 22,
  DISPID_DEVICES_CONNECT_DEVICES = 23,
  DISPID_DEVICES_DISCONNECT_DEVICES = 24,
  DISPID_DEVICES_CONTROL = 30,
  DISPID_DEVICES_GET_DEVICE = 150,
  DISPID_DEVICES_GET_COLLECTION = 200,
  DISPID_DEVICES_CONSTRUCT = 210,
  DISPID_DEVICES_CONFIG = 220,
};

enum eDispIdDeviceEngineEvents : DISPID {
  // IDispatch** RecordStorage [in, out], IDispatch* DeviceStorage
  DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD = 1,
  // VARIANT Type, IDispatch* DeviceStorage, VARIANT* Folder [out]
  DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER = 2,
  // Declared for the clients; the engine never fires it.
  DISPID_DEVICE_ENGINE_EVENTS_ON_GET_PARAMETERS = 3,
};

struct IEngineDevices : kelo::engines::IEngine {
  KELO_IID(0x4B0A334C, 0xB1C0, 0x46EF, 0x83, 0x74, 0x7D, 0x10, 0x43, 0x21, 0x2B, 0xE8);
  using Base = kelo::engines::IEngine;

  virtual HRESULT GetDeviceCollection(IDispatch* Storage) = 0;
  // StorageOrName: VT_DISPATCH holding a storage (the database root, a
  // device list or one device); names are refused.
  virtual HRESULT CreateDevices(VARIANT StorageOrName) = 0;
  virtual HRESULT DestroyDevices(VARIANT StorageOrName) = 0;
  virtual HRESULT ConnectDevices(VARIANT StorageOrName) = 0;
  virtual HRESULT DisconnectDevices(VARIANT StorageOrName) = 0;
  virtual HRESULT Control(VARIANT StorageOrName, VARIANT Hint, VARIANT In, VARIANT* Out) = 0;
};

struct IEngineDevices2 : IEngineDevices {
  KELO_IID(0x78CC2E28, 0x2932, 0x43DF, 0xAD, 0xAA, 0xBC, 0x8B, 0xAD, 0x58, 0x31, 0x05);
  using Base = IEngineDevices;

  virtual HRESULT GetDevice(VARIANT StorageOrName, VARIANT* Out) = 0;
};

struct IEngineDevices3 : IEngineDevices2 {
  KELO_IID(0x01536F96, 0x69B6, 0x447D, 0xB8, 0x95, 0xDD, 0xD9, 0xE0, 0xD2, 0x95, 0xC7);
  using Base = IEngineDevices2;

  virtual HRESULT GetCollection(VARIANT Parent, VARIANT* Out) = 0;
  // Parameters: BSTR array of module class, model id, transport class ...
  virtual HRESULT Construct(VARIANT Parameters, VARIANT* Out) = 0;
  // Brings the device list in Target in line with the configuration XML in
  // Source; Result receives the messages.
  virtual HRESULT Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) = 0;
};

// The installed device modules, one description per Next; used through
// its vtable only.
struct IEngineDevicesCollection : IDispatch {
  KELO_IID(0x8524A5D3, 0x1C5B, 0x4ECD, 0xA4, 0xA4, 0x39, 0xEE, 0x61, 0xF4, 0x8F, 0x0F);
  using Base = IDispatch;

  // E_FAIL when no module is left or the next one cannot be created.
  virtual HRESULT Next(VARIANT* Description) = 0;
  virtual HRESULT Reserved1(VARIANT Argument) = 0;
  virtual HRESULT Reserved2() = 0;
};

}  // namespace kelo::devices_engine
