// The compound-file services the storage objects stand on: files by path
// (version 4 with 4096-byte sectors, the format's default as fallback),
// compound files in memory and memory streams.
#pragma once

#include <string>

#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"

namespace kelo::storage {

HRESULT CreateCompoundFile(const std::u16string& path, DWORD mode, CComPtr<IStorage>& out);
HRESULT OpenCompoundFile(const std::u16string& path, DWORD mode, CComPtr<IStorage>& out);
// Whether the path names a readable compound file.
bool IsCompoundFile(const std::u16string& path);
HRESULT CreateCompoundFileInMemory(CComPtr<IStorage>& out);
HRESULT CreateMemoryStream(CComPtr<IStream>& out);

}  // namespace kelo::storage
