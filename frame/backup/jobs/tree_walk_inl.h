// The walk of a staged tree that writing and recording share.
#pragma once

#include <string>

#include "frame/backup/staging/file_stream_interface.h"
#include "platform/com/com_ptr.h"
#include "platform/com/task_memory.h"
#include "platform/stg/storage.h"
#include "platform/text/code_page.h"

namespace kelo::backup {

namespace tree_walk {

// Owns one string in task memory and frees it on scope exit. Copying is deleted because two owners
// would free the same pointer twice; a null text is fine.
struct TaskText {
  LPOLESTR text = nullptr;
  TaskText() = default;
  TaskText(const TaskText&) = delete;
  TaskText& operator=(const TaskText&) = delete;
  ~TaskText() { CoTaskMemFree(text); }
  std::string Utf8() const { return text == nullptr ? std::string() : text::Utf16ToUtf8(text); }
};

// Empty on failure, and also for a stream that has no IFileStream face, which WalkTree then turns
// into E_FAIL.
inline std::string SourceOf(IStorage* tree, const OLECHAR* name) {
  CComPtr<IStream> stream;
  if (FAILED(tree->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream))) return {};
  CComPtr<IFileStream> file;
  if (FAILED(stream->QueryInterface(&file)) || file == nullptr) return {};
  TaskText path;
  if (FAILED(file->GetPath(&path.text))) return {};
  return path.Utf8();
}

}  // namespace tree_walk

// Depth first, stopping at the first failure. With prefix "a", stream r1 in folder D0 is visited
// as "a/D0/r1". The recursion passes visit on as an lvalue, so one visitor keeps its state through
// the whole tree.
template <class Visit>
HRESULT WalkTree(IStorage* tree, const std::string& prefix, Visit&& visit) {
  if (tree == nullptr) return E_FAIL;
  CComPtr<IEnumSTATSTG> elements;
  if (FAILED(tree->EnumElements(0, nullptr, 0, &elements)) || elements == nullptr) return E_FAIL;
  // CFolderStorage hands itself out as its enumerator, so its cursor may still stand where an
  // earlier walk left it.
  elements->Reset();
  for (;;) {
    STATSTG element{};
    ULONG fetched = 0;
    if (elements->Next(1, &element, &fetched) != S_OK || fetched != 1) return S_OK;
    // Takes over the name Next allocated, so each way out of this pass frees it.
    tree_walk::TaskText name{};
    name.text = element.pwcsName;
    const std::string path = prefix + "/" + name.Utf8();
    HRESULT result = E_FAIL;
    if (element.type == STGTY_STORAGE) {
      CComPtr<IStorage> folder;
      if (SUCCEEDED(tree->OpenStorage(name.text, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &folder)))
        result = WalkTree(folder, path, visit);
    } else if (element.type == STGTY_STREAM) {
      const std::string source = tree_walk::SourceOf(tree, name.text);
      if (!source.empty()) result = visit(source, path);
    }
    if (FAILED(result)) return result;
  }
}

}  // namespace kelo::backup
