// The faces of the script editor and script list view controls and of the
// script host. The controls are components of their own, not part of this
// program yet: only the operations the script windows call are fixed, the
// slots before them are held by placeholders.
#pragma once

#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::scripts {

struct IGuiScriptView : IDispatch {
  KELO_IID(0xEB1DE1FB, 0x0AB2, 0x4B62, 0xA3, 0xE7, 0xA7, 0xA5, 0x5A, 0x20, 0xE4, 0x80);
  using Base = IDispatch;

  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT Reserved3() = 0;
  virtual HRESULT Reserved4() = 0;
  virtual HRESULT SetEditorSetup(VARIANT Setup) = 0;
  virtual HRESULT SetStorage(IDispatch* Script) = 0;
  virtual HRESULT SaveToStorage(IDispatch* Script) = 0;
};

struct IGuiScriptListView : IDispatch {
  KELO_IID(0x40A00CD7, 0x3F58, 0x4C1A, 0x84, 0x58, 0x5A, 0x66, 0xAF, 0xF0, 0xF7, 0xF5);
  using Base = IDispatch;

  virtual HRESULT Reserved1() = 0;
  virtual HRESULT Reserved2() = 0;
  virtual HRESULT SetStorage(IDispatch* Scripts) = 0;
  virtual HRESULT Reserved3() = 0;
  // A VT_ARRAY of VT_VARIANT, one script storage each.
  virtual HRESULT GetSelection(VARIANT* Scripts) = 0;
};

// What a running script reaches under the name "KeloDesk".
struct IScriptHost : IDispatch {
  KELO_IID(0x135A6DC6, 0x658D, 0x4A20, 0xB4, 0x34, 0x35, 0x6F, 0x53, 0x78, 0x47, 0x67);
  using Base = IDispatch;

  virtual HRESULT GetEngines(IDispatch** Engines) = 0;
  virtual HRESULT WriteMessage(BSTR Message) = 0;
};

inline constexpr IID DIID__IScriptHostEvents = {
    0xA70EE37C, 0x3238, 0x4711, {0xA4, 0xF6, 0x98, 0xCA, 0x04, 0xDE, 0xB0, 0x71}};

}  // namespace kelo::scripts
