// The component categories of the system's plug-in classes. A module lists
// its classes under these; a host enumerates a category to find the classes
// it may create. Every plug-in class also belongs to CATID_KeloComponent.
#pragma once

#include "platform/base/guid.h"
#include "platform/base/wintypes.h"

// clang-format off
namespace kelo::storage {
inline constexpr CATID CATID_KeloComponent = {0x104D8799, 0x1E6E, 0x4ADA, {0xAB, 0xB8, 0xD3, 0x41, 0x80, 0x8B, 0x43, 0x18}};
}  // namespace kelo::storage

namespace kelo::engines {
inline constexpr CATID CATID_KeloEngineModule = {0x6E7D49E3, 0xB0CB, 0x4E6D, {0x99, 0x75, 0x60, 0x93, 0x51, 0xB7, 0xF8, 0x1F}};
inline constexpr const char* kEngineCategoryDescription = "KeloDesk Engine Module";
inline constexpr LCID kEngineCategoryLocale = 0x409;
}  // namespace kelo::engines

namespace kelo::devices {
inline constexpr CATID CATID_KeloDeviceModule = {0xAD1B0FC0, 0x0E47, 0x4BC7, {0x8A, 0x5E, 0x91, 0x12, 0x86, 0x47, 0xD6, 0xE0}};
}  // namespace kelo::devices

namespace kelo::exports {
inline constexpr CATID CATID_KeloExportModule = {0x76BDA8C0, 0x0EDD, 0x4854, {0xBA, 0xAE, 0x72, 0xAD, 0x11, 0x40, 0xD4, 0x0D}};
inline constexpr CATID CATID_KeloExportOptionPage = {0xB737672C, 0x0122, 0x4808, {0x8A, 0x1D, 0xA4, 0x33, 0x77, 0xD5, 0x7D, 0x1B}};
}  // namespace kelo::exports

namespace kelo::parsers {
inline constexpr CATID CATID_KeloParser = {0xA19EC64D, 0x667E, 0x4E31, {0x90, 0x1F, 0xEB, 0x38, 0x20, 0xB6, 0xF8, 0xC7}};
}  // namespace kelo::parsers

namespace kelo::transports {

inline constexpr CATID CATID_KeloTransport = {0xD8463D6D, 0xA45B, 0x4E87, {0xB9, 0x55, 0x6E, 0x30, 0x1B, 0x6F, 0x65, 0xAB}};

}  // namespace kelo::transports

namespace kelo::protocols {

inline constexpr CATID CATID_KeloProtocol = {0x56E126DD, 0xF95C, 0x4C76, {0xBD, 0x8D, 0x86, 0x7C, 0x24, 0xEE, 0xF2, 0xE6}};

}  // namespace kelo::protocols

namespace kelo::channels {

inline constexpr CATID CATID_KeloChannel = {0x295ABDE2, 0x07DE, 0x4A78, {0x86, 0x4D, 0x1E, 0xD9, 0xE4, 0x9B, 0x1D, 0x91}};

}  // namespace kelo::channels
// clang-format on
