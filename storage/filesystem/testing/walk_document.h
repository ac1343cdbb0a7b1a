// WalkDocument: a document opened read-only through the file-system
// engine's objects, as the engine opens it for a reader, and its whole
// tree read within the walk's caps (storage_walk.h). For the fuzz targets
// of the formats behind it. Header-only: fuzz targets link no test
// libraries.
#pragma once

#include <string>

#include "platform/oleaut/bstr.h"
#include "platform/corelib/storage_client/testing/storage_walk.h"
#include "storage/filesystem/com_engine_file_system.h"
#include "storage/filesystem/filesystem_interfaces.h"

namespace kelo::storage_filesystem::testing {

// Whether the engine opened the document.
inline bool WalkDocument(const std::string& path) {
  CComPtr<filesystem::CComEngineFileSystem> engine = MakeComObject<filesystem::CComEngineFileSystem>();
  const std::u16string wide(path.begin(), path.end());
  BSTR name = SysAllocString(wide.c_str());
  CComPtr<IDispatch> opened;
  const HRESULT open = engine->OpenStorage(name, filesystem::fsafSingleReader, &opened);
  SysFreeString(name);
  if (open != S_OK || !opened) return false;
  kelo::storage_client::testing::WalkCount count;
  kelo::storage_client::testing::WalkStorage(kelo::corelib::CKeloStorage(opened.Get()), {}, count);
  return true;
}

}  // namespace kelo::storage_filesystem::testing
