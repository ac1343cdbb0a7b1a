// The file-system engine and the XML storage object as their clients see
// them: interfaces, access modes, file types and the flags of the XML writer
// (their class identities are with the storage ids).
#pragma once

#include "platform/contracts/engine_interfaces.h"
#include "platform/contracts/storage_ids.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::filesystem {

// Access modes, passed unchanged to the storage creator (same values as
// tagStorageModeEnum).
enum tagFileSystemModeEnum : ULONG {
  fsafNone = 0,
  fsafSingleWriter = 1,
  fsafSingleWriterMultiReader = 2,
  fsafSingleReader = 3,
  fsafMultiReader = 4,
  fsafTemporary = 5,
  fsafStraight = 6,
};

// How the XML writer lays a storage out; reading ignores them.
enum tagFileSystemXmlFlags : ULONG {
  fsxfNone = 0,
  fsxfLf = 1,
  fsxfNoRoot = 2,
  fsxfNoStorages = 4,
  fsxfNoProperties = 8,
  fsxfNoStreams = 16,
  fsxfXmlDeclaration = 32,
  fsxfGdpr = 64,
};

// KeloFileType of the Ext operations: an XML storage document in a stream container.
inline constexpr ULONG kFileTypeXmlContainer = 2;

// clang-format off
inline constexpr IID   DIID__IEngineFileSystemEvents = {0xACC053B5, 0x6772, 0x4547, {0xA3, 0x8F, 0xAA, 0xDC, 0x84, 0xDB, 0x19, 0xFE}};
inline constexpr IID   DIID__IStorageXmlEvents   = {0xAB3F1B58, 0xF165, 0x4EA9, {0x87, 0xB4, 0x79, 0x0C, 0x48, 0xE9, 0xD1, 0x47}};
// clang-format on

enum eDispIdEngineFileSystem : DISPID {
  DISPID_FILESYSTEM_OPEN_STORAGE = 20,
  DISPID_FILESYSTEM_CREATE_STORAGE = 21,
  DISPID_FILESYSTEM_OPEN_STORAGE_EXT = 30,
  DISPID_FILESYSTEM_CREATE_STORAGE_EXT = 31,
  DISPID_FILESYSTEM_GET_FILE_TYPE = 40,
};
enum eDispIdStorageXml : DISPID { DISPID_STORAGE_XML_SET_FLAGS = 500 };

struct IEngineFileSystem : kelo::engines::IEngine {
  KELO_IID(0x9ECCFB67, 0xB81B, 0x4CC9, 0x92, 0x1C, 0x4D, 0x26, 0xF7, 0x82, 0x02, 0xBF);
  using Base = kelo::engines::IEngine;

  virtual HRESULT OpenStorage(BSTR Filename, ULONG AccessMode, IDispatch** Storage) = 0;
  // Creates a compound file, and every missing folder of its path.
  virtual HRESULT CreateStorage(BSTR Filename, ULONG AccessMode, IDispatch** Storage) = 0;
  virtual HRESULT OpenStorageExt(VARIANT FilenameOrContainer, ULONG AccessMode, ULONG KeloFileType,
                                 IDispatch** Storage) = 0;
  virtual HRESULT CreateStorageExt(VARIANT FilenameOrContainer, ULONG AccessMode, ULONG KeloFileType,
                                   IDispatch** Storage) = 0;
  // Has no defined result: always a failure.
  virtual HRESULT GetFileType(VARIANT FilenameOrContainer, ULONG* KeloFileType) = 0;
};

struct IStorageXml : kelo::storage::IKeloStorage {
  KELO_IID(0x53E57D0E, 0x2F62, 0x4626, 0xBB, 0x6A, 0xBC, 0xC8, 0x15, 0x73, 0xC2, 0xC3);
  using Base = kelo::storage::IKeloStorage;

  virtual HRESULT SetFlags(ULONG Flags) = 0;
};

inline constexpr const IID& IID_IEngineFileSystem = IEngineFileSystem::kIid;
inline constexpr const IID& IID_IStorageXml = IStorageXml::kIid;

}  // namespace kelo::filesystem
