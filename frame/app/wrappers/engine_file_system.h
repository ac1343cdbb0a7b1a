// CEngineFileSystem: the frame's wrapper of the file-system engine for
// reading XML storage documents, from a stream or from a text.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"
#include "corelib/system/managed_object.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "store/kelo_store_unknown.h"

namespace kelo::app {

class CEngineFileSystem {
 public:
  CEngineFileSystem() = default;
  virtual ~CEngineFileSystem() = default;
  CEngineFileSystem(const CEngineFileSystem&) = delete;
  CEngineFileSystem& operator=(const CEngineFileSystem&) = delete;

  // The document read from its start, for reading only; null when the
  // engine gives none.
  CManagedObjectPtr<CKeloStoreUnknown> OpenXmlStream(IStream* stream);
  CManagedObjectPtr<CKeloStoreUnknown> OpenXmlText(const CString& text);

 private:
  bool Attach();

  CComPtr<IEngineFileSystem> engine_;
};

}  // namespace kelo::app
