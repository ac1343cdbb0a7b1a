// The identities of the printer export module: its two classes and their
// type library, as they are registered and as callers name them.
#pragma once

#include "platform/contracts/class_identity.h"
#include "platform/base/guid.h"

namespace kelo::printer {

// clang-format off
inline constexpr CLSID CLSID_ComExportPrinter        = {0x2121B50C, 0x3357, 0x4E5A, {0x8D, 0x8A, 0x6D, 0x65, 0xC3, 0x1E, 0xE2, 0x5D}};
inline constexpr CLSID CLSID_ComGuiExportPrinter     = {0x57A91A79, 0x25CC, 0x48BC, {0x97, 0x32, 0xD3, 0xC9, 0x5E, 0x80, 0x62, 0x74}};
inline constexpr GUID LIBID_ExportPrinter            = {0x6AFC4DF1, 0x447F, 0x4A53, {0xA9, 0x27, 0xF9, 0x46, 0xFE, 0x4E, 0xC3, 0x55}};
inline constexpr IID DIID__IGuiExportPrinterEvents   = {0x03C7B9C3, 0xD7ED, 0x40AE, {0x82, 0xD5, 0x53, 0xFC, 0x51, 0xF3, 0xAB, 0xB1}};
// clang-format on

inline constexpr ClassIdentity kExportPrinter = {
    &CLSID_ComExportPrinter, "Quorvane.Kelo.Export.Printer.1", "Quorvane.Kelo.Export.Printer",
    "Quorvane Kelo Export Printer Class", &LIBID_ExportPrinter};
inline constexpr ClassIdentity kGuiExportPrinter = {
    &CLSID_ComGuiExportPrinter, "Quorvane.Kelo.Export.Printer.Gui.1", "Quorvane.Kelo.Export.Printer.Gui",
    "Quorvane Kelo Export Printer Gui Class", &LIBID_ExportPrinter};

}  // namespace kelo::printer
