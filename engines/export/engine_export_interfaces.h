// The export engine: hands out export modules by ProgID. Its interface
// follows the seven operations of the engine contract.
#pragma once

#include "platform/contracts/engine_interfaces.h"

namespace kelo::engines {

// clang-format off
// Declared without events.
inline constexpr IID DIID__IEngineExportEvents     = {0xBCB76667, 0x00C4, 0x4F7E, {0xB5, 0xCB, 0x69, 0x4C, 0x6D, 0xD0, 0xD2, 0xF6}};
// clang-format on

inline constexpr const char* kEngineExportModuleName = "EngineExport";

enum eDispIdEngineExport : DISPID { DISPID_ENGINE_EXPORT_GET_MODULE = 20 };

struct IEngineExport : IEngine {
  KELO_IID(0x8408107B, 0x9252, 0x46D5, 0x82, 0x90, 0x7F, 0x02, 0xA6, 0x87, 0xFB, 0x04);
  using Base = IEngine;

  // A new module object for every call, owned by the caller. On success
  // what the caller's variable held before is released.
  virtual HRESULT GetModule(BSTR ProgId, IDispatch** ExportModule) = 0;
};

inline constexpr const IID& IID_IEngineExport = IEngineExport::kIid;

}  // namespace kelo::engines
