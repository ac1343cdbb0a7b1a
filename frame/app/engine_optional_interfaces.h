// The data-stock and scripting engines. No component of the system provides
// them: the engine host answers with nothing when asked for them, and every
// caller treats that as the normal case. Only the operations the frame calls
// are fixed; the slots between them are held by placeholders.
#pragma once

#include "contracts/engine_interfaces.h"

namespace kelo::app {

inline constexpr const char16_t* kProgIdEngineDataStock = u"Quorvane.Kelo.Engine.DataStock";
inline constexpr const char16_t* kProgIdEngineScripting = u"Quorvane.Kelo.Engine.Scripting";

}  // namespace kelo::app

struct IEngineDataStock : IEngine {
  KELO_IID(0xCFD78B9C, 0x698E, 0x4B8C, 0xA6, 0xD7, 0xAF, 0x39, 0xF7, 0x5A, 0x52, 0x85);
  using Base = IEngine;

  // The path of the data-stock file as a text.
  virtual HRESULT Open(VARIANT Path) = 0;
  virtual HRESULT Reserved1() = 0;
  // A finished record's dispatch pointer.
  virtual HRESULT Record(VARIANT Record) = 0;
};

struct IEngineScripting : IEngine {
  KELO_IID(0x31E494EB, 0xA5F6, 0x4C15, 0x86, 0x9B, 0x41, 0x1A, 0xB5, 0x30, 0x95, 0xD6);
  using Base = IEngine;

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
