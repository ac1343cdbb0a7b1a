// The engines of the host's test plug-in, as the tests see them. Each one
// appends a line per contract call to the file named by KELO_TEST_ENGINE_LOG
// ("<name> <call>"), so the tests can follow the order of calls.
#pragma once

#include "platform/base/guid.h"

// clang-format off
inline constexpr CLSID CLSID_TestEngineAlpha   = {0x2A4F1C10, 0x6B7E, 0x4C2D, {0x9E, 0x11, 0x30, 0x5A, 0x7B, 0x8C, 0x9D, 0x01}};
inline constexpr CLSID CLSID_TestEngineBeta    = {0x2A4F1C10, 0x6B7E, 0x4C2D, {0x9E, 0x11, 0x30, 0x5A, 0x7B, 0x8C, 0x9D, 0x02}};
inline constexpr CLSID CLSID_TestEngineFailing = {0x2A4F1C10, 0x6B7E, 0x4C2D, {0x9E, 0x11, 0x30, 0x5A, 0x7B, 0x8C, 0x9D, 0x03}};
// A class of the engine category that does not answer IEngine.
inline constexpr CLSID CLSID_TestEngineBroken  = {0x2A4F1C10, 0x6B7E, 0x4C2D, {0x9E, 0x11, 0x30, 0x5A, 0x7B, 0x8C, 0x9D, 0x04}};
// clang-format on

inline constexpr const char16_t* kTestEngineAlphaProgId = u"Kelo.Test.Engine.Alpha";
inline constexpr const char* kTestEngineLogVariable = "KELO_TEST_ENGINE_LOG";
