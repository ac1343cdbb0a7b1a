// The contract of every export module (the PDF, printer and text exports)
// and of its options page. Callers create a module by ProgID with the IID
// of IExport, optionally hand it a logo, call Export once and release it.
#pragma once

#include "platform/contracts/component_categories.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

// The OLE picture of a logo; modules only keep and pass on the pointer.
namespace kelo::exports {

struct IPictureDisp;

// clang-format off
// Declared for every module's class; no module fires anything through it.
inline constexpr IID DIID__IExportEvents          = {0x649039A8, 0x3DB1, 0x455B, {0xB2, 0x82, 0x2D, 0xCB, 0x7E, 0x6A, 0xAB, 0xEB}};
// clang-format on

inline constexpr const char16_t* kProgIdExportPdf = u"Quorvane.Kelo.Export.Pdf";
inline constexpr const char16_t* kProgIdExportPrinter = u"Quorvane.Kelo.Export.Printer";
inline constexpr const char16_t* kProgIdExportText = u"Quorvane.Kelo.Export.Text";

// The job storage carries the output file path, as text, in this property.
inline constexpr LONG kJobStoragePathProperty = 4711;

// A new export object or options page holds this value.
inline constexpr LONG kDefaultExportValue = 1024;

struct IExport : IDispatch {
  KELO_IID(0xAA878982, 0x5BE3, 0x46AB, 0xB8, 0x3A, 0xBB, 0x8B, 0x2B, 0xDD, 0x25, 0xD1);
  using Base = IDispatch;

  virtual HRESULT put_Value(LONG Value) = 0;
  virtual HRESULT get_Value(LONG* Value) = 0;
  // Each storage may be null; E_FAIL when a binding fails. Later failures
  // (no page, no path, an unwritable file) show only as a missing output.
  virtual HRESULT Export(IDispatch* JobStorage, IDispatch* SecuritySession, IDispatch* Storage) = 0;
  // The options page's CLSID as braced upper-case text.
  virtual HRESULT GetGuiClassId(BSTR* ClassId) = 0;
  virtual HRESULT GetCapability(LONG* Capability) = 0;
  // The module keeps a reference; null gives E_INVALIDARG and keeps the old logo.
  virtual HRESULT SetLogo(IPictureDisp* Logo) = 0;
};

struct IExportGui : IDispatch {
  KELO_IID(0x0B0DDC76, 0xE21B, 0x45A6, 0x96, 0x52, 0xFD, 0x6D, 0x93, 0xA7, 0x3A, 0x17);
  using Base = IDispatch;

  virtual HRESULT put_Value(LONG Value) = 0;
  virtual HRESULT get_Value(LONG* Value) = 0;
  // S_OK only when the settings were read and shown.
  virtual HRESULT LoadSettings(IDispatch* OptionsStorage) = 0;
  // S_OK only when the controls' states were taken and written.
  virtual HRESULT SaveSettings(IDispatch* OptionsStorage) = 0;
};

inline constexpr const IID& IID_IExport = IExport::kIid;
inline constexpr const IID& IID_IExportGui = IExportGui::kIid;

}  // namespace kelo::exports
