// The interfaces of the printer export module: the export object's, which
// adds nothing to the export contract; the page drawing through which the
// caller's print job has each page drawn on its device context; and the
// options page's, which adds the four stock properties of a control.
#pragma once

#include "engines/export/export_interfaces.h"

class wxDC;

namespace kelo::printer {

struct IExportPrinter : kelo::exports::IExport {
  KELO_IID(0x75298F3B, 0xAD1F, 0x41DE, 0xA2, 0xB2, 0xD5, 0xD1, 0x57, 0xBF, 0x05, 0x5C);
  using Base = kelo::exports::IExport;
};

// The drawing aspect of a printed page.
inline constexpr DWORD kAspectDocPrint = 8;
inline constexpr HRESULT DV_E_DVASPECT = static_cast<HRESULT>(0x8004006B);

// The rectangle of a page on the device, in device units.
struct PrintPageBounds {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

// What the view object's Draw is to a printing caller, on a device context
// of the window library. The caller owns the print job and its pages.
struct IExportPrinterPages : IUnknown {
  KELO_IID(0x3E0B5C61, 0x9A7F, 0x4C1D, 0x8B, 0x52, 0x6F, 0x1E, 0x2D, 0x47, 0xA9, 0x30);
  using Base = IUnknown;

  // Lays out page `index` (from 1) and draws it on the context, inside the
  // bounds in device units. E_FAIL marks the last page (it is drawn when it
  // has anything); S_OK asks for the next one. E_INVALIDARG without bounds
  // or context, DV_E_DVASPECT for an aspect other than kAspectDocPrint.
  virtual HRESULT DrawPage(DWORD aspect, LONG index, wxDC* dc, const PrintPageBounds* bounds) = 0;
};

struct IGuiExportPrinter : kelo::exports::IExportGui {
  KELO_IID(0xEF848340, 0x4675, 0x4904, 0xBE, 0xB7, 0x25, 0xFD, 0xCF, 0xD0, 0xA7, 0x06);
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

inline constexpr const IID& IID_IExportPrinter = IExportPrinter::kIid;
inline constexpr const IID& IID_IExportPrinterPages = IExportPrinterPages::kIid;
inline constexpr const IID& IID_IGuiExportPrinter = IGuiExportPrinter::kIid;

}  // namespace kelo::printer
