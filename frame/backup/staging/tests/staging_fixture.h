// What the staging tests share: files with known bytes in a temporary
// folder, the tree as a consumer walks it, and names across the wide face.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/backup/staging/file_stream_interface.h"
#include "platform/com/com_ptr.h"
#include "platform/com/task_memory.h"
#include "platform/stg/storage.h"
#include "platform/text/code_page.h"

namespace kelo::backup::testing {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::u16string Wide(const std::string& text) { return kelo::text::Utf8ToUtf16(text); }

// Takes a name handed out in task memory.
inline std::string TakeName(LPOLESTR name) {
  std::string text = name ? kelo::text::Utf16ToUtf8(name) : std::string();
  CoTaskMemFree(name);
  return text;
}

inline std::string PathOf(IStream* stream) {
  CComPtr<IFileStream> file = CComPtr<IStream>(stream).As<IFileStream>();
  LPOLESTR path = nullptr;
  if (!file || FAILED(file->GetPath(&path))) return {};
  return TakeName(path);
}

// Every stream of the tree as its path below the folder, in the order a
// consumer that resets, enumerates and opens each folder meets them.
inline std::vector<std::string> StreamPaths(IStorage* folder, const std::string& prefix = {}) {
  std::vector<std::string> paths;
  CComPtr<IEnumSTATSTG> elements;
  EXPECT_EQ(folder->EnumElements(0, nullptr, 0, &elements), S_OK);
  if (!elements) return paths;
  elements->Reset();
  STATSTG entry;
  while (elements->Next(1, &entry, nullptr) == S_OK) {
    const std::string name = TakeName(entry.pwcsName);
    if (entry.type != STGTY_STORAGE) {
      paths.push_back(prefix + name);
      continue;
    }
    CComPtr<IStorage> child;
    EXPECT_EQ(folder->OpenStorage(Wide(name).c_str(), nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &child), S_OK);
    if (!child) continue;
    for (std::string& path : StreamPaths(child, prefix + name + "/")) paths.push_back(std::move(path));
  }
  return paths;
}

// The stream at a path below the folder, or null.
inline CComPtr<IStream> StreamAt(IStorage* folder, const std::string& path) {
  CComPtr<IStorage> here(folder);
  std::filesystem::path parts(path);
  CComPtr<IStream> stream;
  for (auto part = parts.begin(); part != parts.end(); ++part) {
    const std::u16string name = Wide(part->string());
    if (std::next(part) == parts.end()) {
      here->OpenStream(name.c_str(), nullptr, STGM_SHARE_EXCLUSIVE, 0, &stream);
      break;
    }
    CComPtr<IStorage> child;
    if (FAILED(here->OpenStorage(name.c_str(), nullptr, STGM_SHARE_EXCLUSIVE, nullptr, 0, &child))) break;
    here = child;
  }
  return stream;
}

}  // namespace kelo::backup::testing
