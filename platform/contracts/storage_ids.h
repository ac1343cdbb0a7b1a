// Identities of the storage back ends: the class ids, ProgIDs and class texts
// of the storage objects and of the file-system engine's module, and the
// format ids of the attribute property sets.
#pragma once

#include <cstddef>

#include "platform/contracts/class_identity.h"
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

using kelo::ClassIdentity;

// The classes of the storage objects' module, which registers no type library.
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

// The file-system engine's module: the engine, the XML storage object and the
// storage objects over another maker's documentation files, all with the
// module's one type library.
namespace kelo::filesystem {

// clang-format off
inline constexpr CLSID CLSID_ComEngineFileSystem                = {0xAC0FD533, 0x0120, 0x4C7B, {0xBE, 0xAE, 0x64, 0x14, 0x1C, 0x27, 0x22, 0x23}};
inline constexpr CLSID CLSID_ComStorageXml                      = {0x462702E7, 0xEEC3, 0x47A2, {0x94, 0x01, 0xCB, 0x40, 0x07, 0x9C, 0x03, 0x92}};
inline constexpr CLSID CLSID_ComStorageVariosoft                = {0xDDAA47B9, 0xB17E, 0x48A6, {0x83, 0xB6, 0x48, 0x00, 0xCF, 0xED, 0x9E, 0x09}};
inline constexpr CLSID CLSID_ComStorageVariosoftProperties      = {0xCA1CCF13, 0x420C, 0x41D1, {0x8F, 0x90, 0xBC, 0xC6, 0x95, 0x61, 0xDE, 0x02}};
inline constexpr CLSID CLSID_ComStorageVariosoftEnumStatStg     = {0x4DA3538A, 0x61A3, 0x4337, {0xB8, 0x92, 0x42, 0x8A, 0x6E, 0x41, 0x69, 0xD1}};
inline constexpr CLSID CLSID_ComStorageVariosoftEnumStatPropStg = {0x55BA3632, 0x2E3A, 0x4D57, {0x95, 0x8A, 0xCA, 0xA1, 0x59, 0xA3, 0xDE, 0xFD}};
// Declared in the type library but not registered: only its storage makes it.
inline constexpr CLSID CLSID_ComStorageVariosoftStream          = {0x610214C0, 0x31A4, 0x4DD3, {0xAC, 0xFD, 0x7A, 0x4D, 0x2C, 0x7B, 0x76, 0xBD}};
inline constexpr GUID  LIBID_KeloFileSystem                     = {0xA4F76DFF, 0xAE7B, 0x4377, {0x8D, 0x6F, 0x19, 0x57, 0xB1, 0x55, 0x41, 0xDD}};
// clang-format on

inline constexpr ClassIdentity kEngineFileSystem = {&CLSID_ComEngineFileSystem, "Quorvane.Kelo.Engine.FileSystem.1",
                                                    "Quorvane.Kelo.Engine.FileSystem",
                                                    "Quorvane Kelo Engine FileSystem Class", &LIBID_KeloFileSystem};
inline constexpr ClassIdentity kStorageXml = {&CLSID_ComStorageXml, "Quorvane.Kelo.Storage.Xml.1",
                                              "Quorvane.Kelo.Storage.Xml", "Quorvane Kelo Storage Xml Class",
                                              &LIBID_KeloFileSystem};
// The four registered Variosoft classes.
inline constexpr ClassIdentity kVariosoftClasses[] = {
    {&CLSID_ComStorageVariosoft, "Quorvane.Kelo.Storage.Variosoft.1", "Quorvane.Kelo.Storage.Variosoft",
     "Quorvane Kelo Storage Variosoft Class", &LIBID_KeloFileSystem},
    {&CLSID_ComStorageVariosoftProperties, "Quorvane.Kelo.Storage.Variosoft.Properties.1",
     "Quorvane.Kelo.Storage.Variosoft.Properties", "Quorvane Kelo Storage Variosoft Properties Class",
     &LIBID_KeloFileSystem},
    {&CLSID_ComStorageVariosoftEnumStatStg, "Quorvane.Kelo.Storage.Variosoft.EnumStatStg.1",
     "Quorvane.Kelo.Storage.Variosoft.EnumStatStg", "Quorvane Kelo Storage Variosoft EnumStatStg Class",
     &LIBID_KeloFileSystem},
    {&CLSID_ComStorageVariosoftEnumStatPropStg, "Quorvane.Kelo.Storage.Variosoft.EnumStatPropStg.1",
     "Quorvane.Kelo.Storage.Variosoft.EnumStatPropStg", "Quorvane Kelo Storage Variosoft EnumStatPropStg Class",
     &LIBID_KeloFileSystem},
};

}  // namespace kelo::filesystem
