// CKeloXml: a storage, or a single property inside a storage of its
// parent's name and class, as the XML storage document the file-system
// engine writes, held in memory. The document's form is chosen by the XML
// writer's flags (fsxfNoRoot, fsxfLf, ...; 0 keeps the writer's defaults).
// The text holds the document and nothing after its end.
//
// The file-system engine writes the document; the caller hands it and keeps
// it alive for the call. Without one, and on any failure, there is no stream
// or an empty text; nothing is reported.
#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::app {

class CKeloXml {
 public:
  // The stream stands at its start.
  static CComPtr<IStream> StorageToStream(kelo::filesystem::IEngineFileSystem* files,
                                          const kelo::corelib::CKeloStorage& storage, ULONG flags);
  static CComPtr<IStream> PropertyToStream(kelo::filesystem::IEngineFileSystem* files,
                                           const kelo::corelib::CKeloProperty& property, ULONG flags);
  // The stream's bytes from its start to its size.
  static std::string StreamToText(IStream* stream);
  static std::string StorageToText(kelo::filesystem::IEngineFileSystem* files,
                                   const kelo::corelib::CKeloStorage& storage, ULONG flags);
};

}  // namespace kelo::app
