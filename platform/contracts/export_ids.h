// Identities of the export modules that callers find by class id: the
// text export's two classes, their interfaces and type library, as the
// module registers them and as callers name them.
#pragma once

#include "platform/contracts/class_identity.h"
#include "platform/base/guid.h"

namespace kelo::text_export {

// clang-format off
inline constexpr CLSID CLSID_ComExportText         = {0x1C4984C2, 0x28F1, 0x46E3, {0xBA, 0xB0, 0x21, 0xCF, 0x9B, 0x03, 0x6C, 0x1F}};
inline constexpr CLSID CLSID_ComGuiExportText      = {0xA67A41B8, 0xE675, 0x4F24, {0x9C, 0x46, 0xDB, 0x51, 0x61, 0x58, 0x0C, 0x8F}};
inline constexpr GUID LIBID_ExportText             = {0xA02A4306, 0x465E, 0x4979, {0xB7, 0x8B, 0x54, 0xC5, 0xF3, 0x1F, 0xC5, 0x4C}};
inline constexpr IID DIID__IGuiExportTextEvents    = {0x9B98D42F, 0x5AB1, 0x466E, {0x9F, 0xA6, 0x4E, 0x4F, 0x9B, 0x41, 0xD4, 0x56}};
// clang-format on

inline constexpr ClassIdentity kExportText = {
    &CLSID_ComExportText, "Quorvane.Kelo.Export.Text.1", "Quorvane.Kelo.Export.Text",
    "Quorvane Kelo Export Text Class", &LIBID_ExportText};
inline constexpr ClassIdentity kGuiExportText = {
    &CLSID_ComGuiExportText, "Quorvane.Kelo.Export.Text.Gui.1", "Quorvane.Kelo.Export.Text.Gui",
    "Quorvane Kelo Export Text Gui Class", &LIBID_ExportText};

}  // namespace kelo::text_export
