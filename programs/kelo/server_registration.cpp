#include "programs/kelo/server_registration.h"

#include <cstring>

#include "platform/contracts/component_categories.h"
#include "platform/base/winerror.h"
#include "platform/com/guid_text.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"

namespace kelo::main {
namespace {

// Sets a key's value (the default value for an empty name), making the key.
bool SetValue(const std::string& key, const char* name, const std::string& value) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG result = RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1));
  RegCloseKey(handle);
  return result == ERROR_SUCCESS;
}

bool MakeKey(const std::string& key) {
  HKEY handle = nullptr;
  if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(handle);
  return true;
}

bool RemoveTree(const std::string& key) {
  const std::u16string wide = kelo::text::Utf8ToUtf16(key);
  const LONG result = RegDeleteTreeW(HKEY_CLASSES_ROOT, reinterpret_cast<LPCWSTR>(wide.c_str()));
  if (result == ERROR_FILE_NOT_FOUND || result == ERROR_SUCCESS) return true;
  return false;
}

bool RegisterClass(const ServerClass& server, const std::string& executable_path) {
  const std::string clsid = kelo::com::GuidToString(*server.clsid);
  const std::string app_id = kelo::com::GuidToString(automation::APPID_Kelo);
  const std::string versioned = std::string(server.prog_id) + ".1";
  const std::string clsid_key = "CLSID\\" + clsid;
  bool written = SetValue(versioned, "", server.description) && SetValue(versioned + "\\CLSID", "", clsid);
  written = written && SetValue(server.prog_id, "", server.description) &&
            SetValue(std::string(server.prog_id) + "\\CLSID", "", clsid) &&
            SetValue(std::string(server.prog_id) + "\\CurVer", "", versioned);
  written = written && RemoveTree(clsid_key) && SetValue(clsid_key, "", server.description) &&
            SetValue(clsid_key, "AppID", app_id) && SetValue(clsid_key + "\\ProgID", "", versioned) &&
            SetValue(clsid_key + "\\VersionIndependentProgID", "", server.prog_id) &&
            MakeKey(clsid_key + "\\Programmable") && SetValue(clsid_key + "\\LocalServer32", "", executable_path) &&
            SetValue(clsid_key + "\\TypeLib", "", kelo::com::GuidToString(automation::LIBID_KeloLib));
  if (server.kelo_component)
    written = written && MakeKey(clsid_key + "\\Implemented Categories\\" +
                                 kelo::com::GuidToString(kelo::storage::CATID_KeloComponent));
  return written;
}

std::string AppIdKey() { return "AppID\\" + kelo::com::GuidToString(automation::APPID_Kelo); }

}  // namespace

bool RegisterServer(const std::string& executable_path) {
  bool written = SetValue(AppIdKey(), "", kAppName) &&
                 SetValue(std::string("AppID\\") + kAppExecutableKey, "AppID",
                          kelo::com::GuidToString(automation::APPID_Kelo));
  for (const ServerClass& server : kServerClasses) written = RegisterClass(server, executable_path) && written;
  return written;
}

bool UnregisterServer() {
  bool removed = RemoveTree(AppIdKey()) && RemoveTree(std::string("AppID\\") + kAppExecutableKey);
  for (const ServerClass& server : kServerClasses) {
    removed = RemoveTree(std::string(server.prog_id) + ".1") && removed;
    removed = RemoveTree(server.prog_id) && removed;
    removed = RemoveTree("CLSID\\" + kelo::com::GuidToString(*server.clsid)) && removed;
  }
  return removed;
}

}  // namespace kelo::main
