// CEngineFileSystem: the frame's wrapper of the file-system engine for
// reading XML storage documents, from a stream or from a text.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"
#include "platform/corelib/system/managed_object.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "store/kelo_store_unknown.h"

#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

class CEngineFileSystem {
 public:
  // The engine is asked of `engines` at the first operation; they must
  // outlive the wrapper.
  explicit CEngineFileSystem(const CEngineServices& engines) : engines_(&engines) {}
  // The application's engines, for the window layer's callers that are
  // not handed them yet.
  CEngineFileSystem() : engines_(ApplicationEngines()) {}
  virtual ~CEngineFileSystem() = default;
  CEngineFileSystem(const CEngineFileSystem&) = delete;
  CEngineFileSystem& operator=(const CEngineFileSystem&) = delete;

  // The document read from its start, for reading only; null when the
  // engine gives none.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreUnknown> OpenXmlStream(IStream* stream);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreUnknown> OpenXmlText(const CString& text);

 private:
  bool Attach();

  const CEngineServices* engines_;
  CComPtr<kelo::filesystem::IEngineFileSystem> engine_;
};

}  // namespace kelo::app
