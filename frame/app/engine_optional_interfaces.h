// The data-stock and scripting engines (the data-stock engine's faces are
// shared, in platform/contracts/data_stock_interfaces.h). Either may be missing: the
// engine host then answers with nothing when asked for it, and every caller
// treats that as the normal case. Only the operations the frame calls are
// fixed; the slots between them are held by placeholders.
#pragma once

#include "platform/contracts/data_stock_interfaces.h"
#include "platform/contracts/engine_interfaces.h"

namespace kelo::app {

inline constexpr const char16_t* kProgIdEngineDataStock = kelo::engines::kProgIdEngineDataStock;
inline constexpr const char16_t* kProgIdEngineScripting = u"Quorvane.Kelo.Engine.Scripting";

struct IEngineScripting : kelo::engines::IEngine {
  KELO_IID(0x31E494EB, 0xA5F6, 0x4C15, 0x86, 0x9B, 0x41, 0x1A, 0xB5, 0x30, 0x95, 0xD6);
  using Base = kelo::engines::IEngine;

  // The path of the scripts file as a text.
  virtual HRESULT Open(VARIANT Path) = 0;
  virtual HRESULT Reserved1() = 0;
  // The root storage of the stored scripts.
  virtual HRESULT GetScripts(IDispatch** Root) = 0;
  virtual HRESULT GetEditorSetup(VARIANT* Setup) = 0;
  virtual HRESULT AddScript(IDispatch* Script) = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT RunScriptEx(IDispatch* Script, IDispatch* Host) = 0;
  virtual HRESULT RunScript(IDispatch* Script, IDispatch* Host) = 0;
};

}  // namespace kelo::app
