// The interfaces of the text export module: the export object's, which adds
// nothing to the export contract, and the options page's, which adds the
// four stock properties of a control.
#pragma once

#include "engines/export/export_interfaces.h"

namespace kelo::text_export {

struct IExportText : kelo::exports::IExport {
  KELO_IID(0x6E2BE285, 0xD9AE, 0x4A5E, 0xB3, 0xEC, 0xB9, 0xD0, 0x1B, 0xED, 0xE8, 0x6A);
  using Base = kelo::exports::IExport;
};

struct IGuiExportText : kelo::exports::IExportGui {
  KELO_IID(0xC084026C, 0x2104, 0x4096, 0xA1, 0xA7, 0x7C, 0x8E, 0xD7, 0x9C, 0xF2, 0xC9);
  using Base = kelo::exports::IExportGui;

  virtual HRESULT put_Enabled(BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(BOOL BorderVisible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* BorderVisible) = 0;
  virtual HRESULT put_Valid(BOOL Valid) = 0;
  virtual HRESULT get_Valid(BOOL* Valid) = 0;
};

inline constexpr const IID& IID_IExportText = IExportText::kIid;
inline constexpr const IID& IID_IGuiExportText = IGuiExportText::kIid;

}  // namespace kelo::text_export
