// The PDF export module's faces and identities: the export object
// (IExportPdf2, with the registry root the frame hands in) and its options
// page (IGuiExportPdf), both over the export contract of every export
// module.
#pragma once

#include "platform/contracts/class_identity.h"
#include "engines/export/export_interfaces.h"

namespace kelo::exports::pdf {

// clang-format off
inline constexpr CLSID CLSID_ComExportPdf    = {0xEB1737E9, 0x1D8A, 0x4728, {0xAE, 0x33, 0x69, 0x43, 0x01, 0xB0, 0x68, 0x11}};
inline constexpr CLSID CLSID_ComGuiExportPdf = {0x25F48EA7, 0x5F50, 0x4EC2, {0xAB, 0xE7, 0x94, 0x8C, 0xF9, 0xB9, 0x60, 0xD1}};
inline constexpr GUID LIBID_ExportPdf        = {0xF990DEC1, 0xA2E5, 0x48A0, {0x90, 0xAB, 0x1C, 0xDD, 0x86, 0x9A, 0xA8, 0xC4}};
// Declared for the options page; nothing fires it.
inline constexpr IID DIID__IGuiExportPdfEvents = {0xED472B07, 0x0BAF, 0x468A, {0xBE, 0x4B, 0x69, 0xEC, 0x89, 0xFE, 0x12, 0x7F}};
// clang-format on

struct IExportPdf : kelo::exports::IExport {
  KELO_IID(0xDB49961E, 0x1E7F, 0x48A0, 0xB2, 0xA5, 0xF3, 0x4F, 0x5C, 0xAB, 0xE9, 0xA1);
  using Base = kelo::exports::IExport;
};

struct IExportPdf2 : IExportPdf {
  KELO_IID(0xD98A04B1, 0x53FB, 0x4CC8, 0xA5, 0xE9, 0x27, 0x72, 0xDE, 0xE3, 0xEA, 0xF4);
  using Base = IExportPdf;

  // A string becomes the module's registry root (S_OK); any other type
  // changes nothing (E_FAIL).
  virtual HRESULT SetRegistry(VARIANT Registry) = 0;
};

struct IGuiExportPdf : kelo::exports::IExportGui {
  KELO_IID(0x2A8ACC70, 0xD859, 0x4078, 0x8A, 0x66, 0x40, 0x47, 0x78, 0x14, 0x39, 0xDB);
  using Base = kelo::exports::IExportGui;

  virtual HRESULT put_Enabled(VARIANT_BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(VARIANT_BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(VARIANT_BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(VARIANT_BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(VARIANT_BOOL* Visible) = 0;
  virtual HRESULT put_Valid(VARIANT_BOOL Valid) = 0;
  virtual HRESULT get_Valid(VARIANT_BOOL* Valid) = 0;
};

inline constexpr ClassIdentity kExportPdf = {&CLSID_ComExportPdf, "Quorvane.Kelo.Export.Pdf.1",
                                             "Quorvane.Kelo.Export.Pdf", "Quorvane Kelo Export Pdf Class",
                                             &LIBID_ExportPdf};
inline constexpr ClassIdentity kGuiExportPdf = {&CLSID_ComGuiExportPdf, "Quorvane.Kelo.Export.Pdf.Gui.1",
                                                "Quorvane.Kelo.Export.Pdf.Gui", "Quorvane Kelo Export Pdf Gui Class",
                                                &LIBID_ExportPdf};

// What kelo::exports::IExport::GetGuiClassId answers.
inline constexpr char16_t kGuiClassIdText[] = u"{25F48EA7-5F50-4EC2-ABE7-948CF9B960D1}";
inline constexpr LONG kCapability = 1;

}  // namespace kelo::exports::pdf
