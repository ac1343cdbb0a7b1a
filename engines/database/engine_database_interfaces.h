// IEngineDatabase3: the record database engine's operations after the
// seven of the engine contract (IEngineDatabase and IEngineDatabase2 are
// the same v-table, cut after operations 11 and 12).
#pragma once

#include "platform/contracts/engine_interfaces.h"

namespace kelo::database {

// Declared for clients without events; the engine has no connection point for it.
inline constexpr IID DIID__IEngineDatabaseEvents = {
    0xA408C8CC, 0x30DB, 0x46B0, {0xA7, 0x9B, 0xF6, 0xF2, 0x8D, 0xBF, 0x8B, 0x88}};

struct IEngineDatabase : kelo::engines::IEngine {
  KELO_IID(0xDE524EB2, 0xAACD, 0x458E, 0xA3, 0xC5, 0x77, 0xD0, 0xDF, 0x78, 0x54, 0xDE);
  using Base = kelo::engines::IEngine;

  virtual HRESULT Open(VARIANT Path) = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT GetDatabase(IDispatch** Storage) = 0;
  virtual HRESULT Commit() = 0;
  virtual HRESULT AddDevice(VARIANT Device, VARIANT Connection, VARIANT Flags, VARIANT* Result) = 0;
  virtual HRESULT DeleteDevice(VARIANT Device, VARIANT Flags, VARIANT* Result) = 0;
  virtual HRESULT AddLink(VARIANT Link, VARIANT Flags, VARIANT* Result) = 0;
  virtual HRESULT DeleteLink(VARIANT Link, VARIANT Flags, VARIANT* Result) = 0;
  virtual HRESULT GetDevices(IDispatch** Storage) = 0;
  virtual HRESULT GetLinks(IDispatch** Storage) = 0;
  virtual HRESULT Exists(VARIANT Storage) = 0;
};

struct IEngineDatabase2 : IEngineDatabase {
  KELO_IID(0x6D94F069, 0x0C37, 0x4492, 0x83, 0x5F, 0x6C, 0xB3, 0x6E, 0x29, 0x03, 0x03);
  using Base = IEngineDatabase;

  virtual HRESULT Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) = 0;
};

struct IEngineDatabase3 : IEngineDatabase2 {
  KELO_IID(0xA45528E8, 0xF638, 0x47EA, 0x8B, 0xCA, 0x1F, 0xD7, 0x00, 0xA1, 0x8A, 0xCC);
  using Base = IEngineDatabase2;

  virtual HRESULT Verify(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) = 0;
  virtual HRESULT GetObject(ULONG Type, ULONG Format, VARIANT* Object) = 0;
};

inline constexpr const IID& IID_IEngineDatabase = IEngineDatabase::kIid;
inline constexpr const IID& IID_IEngineDatabase2 = IEngineDatabase2::kIid;
inline constexpr const IID& IID_IEngineDatabase3 = IEngineDatabase3::kIid;

// DISPIDs of the engine's own operations, after those of the engine contract.
enum eDispIdEngineDatabase : DISPID {
  DISPID_DATABASE_OPEN = 100,
  DISPID_DATABASE_CLOSE,
  DISPID_DATABASE_GET_DATABASE,
  DISPID_DATABASE_COMMIT,
  DISPID_DATABASE_ADD_DEVICE,
  DISPID_DATABASE_DELETE_DEVICE,
  DISPID_DATABASE_ADD_LINK,
  DISPID_DATABASE_DELETE_LINK,
  DISPID_DATABASE_GET_DEVICES,
  DISPID_DATABASE_GET_LINKS,
  DISPID_DATABASE_EXISTS,
  DISPID_DATABASE_CONFIG,
  DISPID_DATABASE_VERIFY,
  DISPID_DATABASE_GET_OBJECT,
};

}  // namespace kelo::database
