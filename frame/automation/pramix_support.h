// What the automation objects share: their sections of a record storage,
// a property's text, the confinement of client paths to the records folder,
// and the guard every method body runs in.
#pragma once

#include <exception>
#include <filesystem>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/cstring.h"
#include "platform/base/hresult.h"

namespace kelo::automation {

inline constexpr char kDeviceClass[] = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr char kDeviceInformationClass[] = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
inline constexpr char kProcessDataClass[] = "{6F997261-A60A-482F-9245-E28D65718E72}";
inline constexpr char kReleaseClass[] = "{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}";
inline constexpr char kUserFieldsClass[] = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";
inline constexpr char kCompanyClass[] = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";

// A child section found by its class, never made.
kelo::corelib::CKeloStorage FindSection(const kelo::corelib::CKeloStorage& parent, const char* class_id);
// The property the section holds, never made.
kelo::corelib::CKeloProperty FindProperty(const kelo::corelib::CKeloStorage& section, ULONG id);
// The property's value as its display text; empty when it is missing.
CString DisplayText(const kelo::corelib::CKeloProperty& property);
// A text handed to a client; E_OUTOFMEMORY when it cannot be made.
HRESULT GiveText(const CString& text, BSTR* out);

// A record is released once its release section carries a time of release.
bool IsReleased(const kelo::corelib::CKeloStorage& record);

// The folder with its links followed, as LiesInside compares it; empty
// when it cannot be resolved.
std::filesystem::path ResolvedFolder(const CString& folder);
// True when the path, with every link in it followed, lies inside the
// resolved folder.
bool LiesInside(const CString& path, const std::filesystem::path& resolved_folder);
inline bool LiesInside(const CString& path, const CString& folder) {
  return LiesInside(path, ResolvedFolder(folder));
}

// Runs a method's body; an exception leaves the method with E_FAIL.
template <class Body>
HRESULT Guarded(Body&& body) {
  try {
    return body();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace kelo::automation
