/*
 * Reads a compound file from end to end and gives the first fault found as a phrase for the user,
 * an empty string meaning none. StoreFileFault opens the root and compares its class, then hands
 * it to StorageFault, which reads the property sets of a storage first and its streams and child
 * storages after, going down depth first. A fault found below is passed up unchanged and ends the
 * walk.
 */
#include "frame/backup/jobs/store_file_check.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "frame/backup/jobs/tree_walk_inl.h"
#include "platform/com/com_ptr.h"
#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/stg/compound_file.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/property_set_storage.h"
#include "platform/text/code_page.h"

namespace kelo::backup {

namespace {

// Elements inside a compound file can only be opened with STGM_SHARE_EXCLUSIVE; a milder sharing
// mode makes the open fail.
constexpr DWORD kReadChild = STGM_READ | STGM_SHARE_EXCLUSIVE;
// Deeper than any store file goes: a directory that goes on is damaged.
constexpr int kDeepest = 64;
// Bytes asked for at a time: a stream of 150000 bytes takes three reads that give data and a
// fourth that gives none.
constexpr ULONG kBlock = 1u << 16;

// Empty when the stream reads to the end its directory entry gives.
std::string StreamFault(IStorage* storage, const STATSTG& element, const std::string& name) {
  CComPtr<IStream> stream;
  if (FAILED(storage->OpenStream(element.pwcsName, nullptr, kReadChild, 0, &stream)) || stream == nullptr)
    return "its stream \"" + name + "\" cannot be opened";
  const auto block = std::make_unique<BYTE[]>(kBlock);
  ULONGLONG read = 0;
  for (;;) {
    ULONG got = 0;
    if (FAILED(stream->Read(block.get(), kBlock, &got))) return "its stream \"" + name + "\" cannot be read";
    if (got == 0) break;
    read += got;
  }
  // A stream may end early without a failed read, so the bytes counted are held against the size
  // in its directory entry.
  if (read != element.cbSize.QuadPart) return "its stream \"" + name + "\" is shorter than its directory says";
  return {};
}

// Empty when every property of every property set of the storage reads.
std::string PropertiesFault(IStorage* storage, const std::string& where) {
  CComPtr<IPropertySetStorage> sets;
  if (FAILED(StgCreatePropSetStg(storage, 0, &sets)) || sets == nullptr)
    return "its storage \"" + where + "\" is damaged";
  CComPtr<IEnumSTATPROPSETSTG> each_set;
  if (FAILED(sets->Enum(&each_set)) || each_set == nullptr) return "the properties of \"" + where + "\" are damaged";
  for (STATPROPSETSTG set{}; each_set->Next(1, &set, nullptr) == S_OK;) {
    const std::string fault = "a property set of \"" + where + "\" is damaged";
    CComPtr<IPropertyStorage> properties;
    CComPtr<IEnumSTATPROPSTG> each;
    if (FAILED(sets->Open(set.fmtid, kReadChild, &properties)) || properties == nullptr ||
        FAILED(properties->Enum(&each)) || each == nullptr)
      return fault;
    for (STATPROPSTG property{}; each->Next(1, &property, nullptr) == S_OK;) {
      // The enumerator allocates the name for the caller to free; the value is read by its id, so
      // the name is not needed.
      CoTaskMemFree(property.lpwstrName);
      PROPSPEC spec{};
      spec.ulKind = PRSPEC_PROPID;
      spec.propid = property.propid;
      PROPVARIANT value{};
      const HRESULT read = properties->ReadMultiple(1, &spec, &value);
      // Cleared before the result is checked, so that both outcomes release the value; it starts
      // zeroed, which is VT_EMPTY.
      PropVariantClear(&value);
      if (FAILED(read)) return fault;
    }
  }
  return {};
}

// where is empty for the root, so its child "Cycle" is named "/Cycle". Depths 0 to 64 are read and
// 65 is refused, which ends a directory that loops back on itself.
std::string StorageFault(IStorage* storage, const std::string& where, int depth) {
  if (depth > kDeepest) return "its directory is damaged";
  if (std::string fault = PropertiesFault(storage, where); !fault.empty()) return fault;
  CComPtr<IEnumSTATSTG> elements;
  if (FAILED(storage->EnumElements(0, nullptr, 0, &elements)) || elements == nullptr) return "its directory is damaged";
  for (;;) {
    STATSTG element{};
    const HRESULT next = elements->Next(1, &element, nullptr);
    // Only S_FALSE is the end of the list; an error taken for the end would let a half-read
    // directory pass.
    if (next == S_FALSE) return {};
    if (next != S_OK) return "its directory is damaged";
    tree_walk::TaskText name;
    name.text = element.pwcsName;
    const std::string path = where + "/" + name.Utf8();
    std::string fault;
    if (element.type == STGTY_STREAM) {
      fault = StreamFault(storage, element, path);
    } else if (element.type == STGTY_STORAGE) {
      CComPtr<IStorage> child;
      if (FAILED(storage->OpenStorage(element.pwcsName, nullptr, kReadChild, nullptr, 0, &child)) || child == nullptr)
        fault = "its storage \"" + path + "\" cannot be opened";
      else
        fault = StorageFault(child, path, depth + 1);
    }
    if (!fault.empty()) return fault;
  }
}

bool IsOneOf(const CLSID& found, const std::vector<const char*>& classes) {
  return std::any_of(classes.begin(), classes.end(), [&](const char* text) {
    const std::optional<GUID> wanted = kelo::com::ParseGuid(std::string_view(text));
    return wanted && *wanted == found;
  });
}

}  // namespace

std::string StoreFileFault(const std::filesystem::path& path, const std::string& kind,
                           const std::vector<const char*>& classes) {
  const std::u16string name = kelo::text::Utf8ToUtf16(path.string());
  // For a file that is no compound file the answer is S_FALSE, a success code, so FAILED would not
  // catch it.
  if (StgIsStorageFile(name.c_str()) != S_OK) return "it is no " + kind;
  CComPtr<IStorage> root;
  if (FAILED(StgOpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root)) ||
      root == nullptr)
    return "its header is damaged";
  STATSTG status{};
  if (FAILED(root->Stat(&status, STATFLAG_NONAME))) return "its header is damaged";
  if (!IsOneOf(status.clsid, classes)) return "it is no " + kind;
  return StorageFault(root, "", 0);
}

}  // namespace kelo::backup
