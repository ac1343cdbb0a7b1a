#include "frame/automation/pramix_support.h"

#include <filesystem>

#include "platform/atl/ccomvariant.h"

namespace kelo::automation {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

CKeloStorage FindSection(const CKeloStorage& parent, const char* class_id) {
  if (!parent.IsValid()) return CKeloStorage();
  return parent.GetStorage(class_id, sofNoCreate);
}

CKeloProperty FindProperty(const CKeloStorage& section, ULONG id) {
  if (!section.IsValid()) return CKeloProperty();
  return section.GetProperty(id, sofNoCreate);
}

CString DisplayText(const CKeloProperty& property) {
  return property.IsValid() ? property.Build() : CString();
}

HRESULT GiveText(const CString& text, BSTR* out) {
  CComBSTR given(text.GetString());
  if (!given.m_str) return E_OUTOFMEMORY;
  *out = given.Detach();
  return S_OK;
}

bool IsReleased(const CKeloStorage& record) {
  const CKeloProperty released = FindProperty(FindSection(FindSection(record, kDeviceClass), kReleaseClass), 7);
  if (!released.IsValid()) return false;
  const CComVariant value = released.GetValue();
  return value.vt != VT_EMPTY && value.vt != VT_NULL;
}

std::filesystem::path ResolvedFolder(const CString& folder) {
  if (folder.IsEmpty()) return {};
  std::error_code error;
  std::filesystem::path root = std::filesystem::weakly_canonical(std::filesystem::path(folder.GetString()), error);
  return error ? std::filesystem::path() : root;
}

bool LiesInside(const CString& path, const std::filesystem::path& resolved_folder) {
  namespace fs = std::filesystem;
  if (path.IsEmpty() || resolved_folder.empty()) return false;
  std::error_code error;
  const fs::path target = fs::weakly_canonical(fs::path(path.GetString()), error);
  if (error) return false;
  const fs::path relative = target.lexically_relative(resolved_folder);
  return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

}  // namespace kelo::automation
