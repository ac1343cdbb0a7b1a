// Identities of the storage classes: class ids, ProgIDs, class texts and the
// format ids of the attribute property sets.
#pragma once

#include <cstddef>

#include "platform/base/guid.h"

namespace kelo::storage {

// clang-format off
inline constexpr CLSID CLSID_ComKeloStorage            = {0xB7FF63C1, 0xD72B, 0x477B, {0xA0, 0xB9, 0x88, 0x06, 0x2C, 0x78, 0x8E, 0x65}};
inline constexpr CLSID CLSID_ComStorageCreator         = {0x7F041983, 0x4F50, 0x454E, {0x9D, 0x87, 0x6F, 0x5F, 0x2F, 0x6D, 0x62, 0x9F}};
inline constexpr CLSID CLSID_ComStreamCreator          = {0x45DE1F6F, 0xC883, 0x4F08, {0x8A, 0xF6, 0xAF, 0xA4, 0xA2, 0x38, 0x0F, 0x61}};
inline constexpr CLSID CLSID_ComKeloProperty           = {0x6907B62C, 0x15BB, 0x41AD, {0xB5, 0x97, 0x2C, 0x26, 0x75, 0x9E, 0x45, 0xF8}};
inline constexpr CLSID CLSID_ComKeloStream             = {0xFB567C7E, 0x9EC7, 0x49FB, {0xB3, 0x2D, 0xFF, 0xF0, 0xA8, 0x52, 0xC5, 0x71}};
inline constexpr CLSID CLSID_ComKeloStorageEnumerator  = {0xE71ED81E, 0x2F75, 0x4AF9, {0x9C, 0xE3, 0xC5, 0x4B, 0x9F, 0x13, 0x6E, 0xC1}};
inline constexpr CLSID CLSID_ComKeloStreamEnumerator   = {0x70D4DB05, 0xE66E, 0x42A6, {0x82, 0x8E, 0xF1, 0x8E, 0xB0, 0x05, 0x36, 0x47}};
inline constexpr CLSID CLSID_ComKeloPropertyEnumerator = {0xF7682DBF, 0xDEEC, 0x42F7, {0x82, 0x3B, 0xA4, 0x3A, 0xB6, 0xF1, 0x7B, 0x7B}};
// clang-format on

struct ClassIdentity {
  const CLSID* clsid;
  const char* prog_id;
  const char* version_independent_prog_id;
  const char* description;
};

inline constexpr ClassIdentity kClassIdentities[] = {
    {&CLSID_ComKeloStorage, "Quorvane.Kelo.Storage.1", "Quorvane.Kelo.Storage", "Quorvane Kelo Storage Class"},
    {&CLSID_ComStorageCreator, "Quorvane.Kelo.Storage.Creator.1", "Quorvane.Kelo.Storage.Creator",
     "Quorvane Kelo Storage Creator Class"},
    {&CLSID_ComStreamCreator, "Quorvane.Kelo.Stream.Creator.1", "Quorvane.Kelo.Stream.Creator",
     "Quorvane Kelo Stream Creator Class"},
    {&CLSID_ComKeloProperty, "Quorvane.Kelo.Property.1", "Quorvane.Kelo.Property", "Quorvane Kelo Property Class"},
    {&CLSID_ComKeloStream, "Quorvane.Kelo.Stream.1", "Quorvane.Kelo.Stream", "Quorvane Kelo Stream Class"},
    {&CLSID_ComKeloStorageEnumerator, "Quorvane.Kelo.Storage.Enumerator.1", "Quorvane.Kelo.Storage.Enumerator",
     "Quorvane Kelo Storage Enumerator Class"},
    {&CLSID_ComKeloStreamEnumerator, "Quorvane.Kelo.Stream.Enumerator.1", "Quorvane.Kelo.Stream.Enumerator",
     "Quorvane Kelo Stream Enumerator Class"},
    {&CLSID_ComKeloPropertyEnumerator, "Quorvane.Kelo.Property.Enumerator.1", "Quorvane.Kelo.Property.Enumerator",
     "Quorvane Kelo Property Enumerator Class"},
};

// The attributes of a property, in slot order; each lives in a property set
// of its own whose format id runs 43C8F1C0 ... 43C8F1CE in the first group.
enum class Attribute : int {
  kValue, kName, kFlags, kType, kControl, kFormat, kMask, kDefault, kRange, kChoices,
  kDisplay, kUi, kEdit, kSequence, kInfo,
};
inline constexpr std::size_t kAttributeCount = 15;
// Value .. Sequence decide whether a property exists; Info does not.
inline constexpr std::size_t kExistenceAttributeCount = 14;

constexpr FMTID AttributeFmtid(Attribute a) {
  return {0x43C8F1C0u + static_cast<unsigned>(a), 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};
}

}  // namespace kelo::storage
