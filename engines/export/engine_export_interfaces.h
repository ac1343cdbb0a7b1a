// The export engine: hands out export modules by ProgID. Its interface
// follows the seven operations of the engine contract.
#pragma once

#include "contracts/engine_interfaces.h"

namespace kelo::engines {

// clang-format off
inline constexpr CLSID CLSID_ComEngineExport       = {0x1F91F08D, 0xCBCA, 0x456E, {0x87, 0xE0, 0x02, 0x7E, 0x81, 0xFB, 0x3C, 0xA7}};
inline constexpr GUID LIBID_KeloEngineExport       = {0xA4C47C87, 0x2116, 0x4C99, {0xBE, 0x06, 0x4C, 0xF1, 0x05, 0x42, 0xBA, 0x8D}};
// Declared without events.
inline constexpr IID DIID__IEngineExportEvents     = {0xBCB76667, 0x00C4, 0x4F7E, {0xB5, 0xCB, 0x69, 0x4C, 0x6D, 0xD0, 0xD2, 0xF6}};
// clang-format on

inline constexpr const char* kEngineExportProgId = "Quorvane.Kelo.Engine.Export.1";
inline constexpr const char* kEngineExportCurrentProgId = "Quorvane.Kelo.Engine.Export";
inline constexpr const char* kEngineExportDescription = "Quorvane Kelo Engine Export Class";
inline constexpr const char* kEngineExportModuleName = "EngineExport";

enum eDispIdEngineExport : DISPID { DISPID_ENGINE_EXPORT_GET_MODULE = 20 };

}  // namespace kelo::engines

struct IEngineExport : IEngine {
  KELO_IID(0x8408107B, 0x9252, 0x46D5, 0x82, 0x90, 0x7F, 0x02, 0xA6, 0x87, 0xFB, 0x04);
  using Base = IEngine;

  // A new module object for every call, owned by the caller. On success
  // what the caller's variable held before is released.
  virtual HRESULT GetModule(BSTR ProgId, IDispatch** ExportModule) = 0;
};

inline constexpr const IID& IID_IEngineExport = IEngineExport::kIid;
