// The export module of the export engine's tests, as the tests see it.
#pragma once

#include "platform/base/guid.h"

// clang-format off
inline constexpr CLSID CLSID_TestExportModule = {0x5C3B9E20, 0x41D7, 0x4A66, {0x8F, 0x02, 0x7D, 0x1E, 0x4B, 0x90, 0x63, 0x11}};
// clang-format on

inline constexpr const char16_t* kTestExportModuleProgId = u"Kelo.Test.Export.Module";
inline constexpr const char16_t* kTestExportModuleVersionedProgId = u"Kelo.Test.Export.Module.1";
