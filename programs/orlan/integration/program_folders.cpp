/*
 * Finds installation folders from registry entries and hands one out only if it exists on disk at
 * the time of the call. The label program's folder is read directly as a machine value, while the
 * main program's is derived from the module path in a COM class registration. Both report failure
 * as an empty string, and only the second also logs the reason.
 */
#include "programs/orlan/integration/program_folders.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "programs/orlan/core/data_folders.h"
#include "programs/orlan/core/user_settings.h"
#include "platform/contracts/view_ids.h"
#include "platform/registry/registry.h"

namespace kelo::orlan {
namespace {

// The result has 38 characters, 36 of digits and hyphens plus two braces, so 40 bytes hold it with
// its terminator.
std::string GuidText(const GUID& guid) {
  char text[40] = {};
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned{guid.Data1},
                unsigned{guid.Data2}, unsigned{guid.Data3}, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3],
                guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
  return text;
}

// The default text value of a key below the classes root; none when missing.
std::optional<std::string> ClassesDefaultText(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  DWORD type = 0;
  DWORD size = 0;
  std::vector<BYTE> data;
  // The first query passes no buffer and only learns the size; the second one fills a buffer of
  // that size. The key is closed after both, whichever of them failed.
  LONG result = RegQueryValueExA(key, "", nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS) {
    data.resize(size);
    result = RegQueryValueExA(key, "", nullptr, &type, data.data(), &size);
  }
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  // A stored text may or may not include its terminating zero, so the length ends at the first
  // zero or at size, whichever comes first.
  return std::string(reinterpret_cast<const char*>(data.data()), strnlen(reinterpret_cast<const char*>(data.data()), size));
}

bool IsFolder(const std::filesystem::path& path) {
  // With the error_code overload a missing or unreadable path gives false instead of an exception.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

}  // namespace

std::string LabelProgramFolder() {
  const std::string folder = ReadMachineText(kInstallationKey, kProgramPathValue).value_or(std::string());
  return !folder.empty() && IsFolder(folder) ? folder : std::string();
}

std::string MainProgramFolder(const JobLog& log) {
  // Logs and returns the empty string, so each failure below is a single return statement.
  const auto report = [&log](const std::string& text) {
    if (log) log(kJobLogLevel, text);
    return std::string();
  };
  const std::optional<std::string> module =
      ClassesDefaultText("CLSID\\" + GuidText(views::CLSID_ComGuiChartView) + "\\InprocServer32");
  if (!module) return report("REGISTRY ERROR: Missing KeloLabel application path entry, can't print barcodes");
  if (module->empty()) return report("ERROR: KeloLabel Application path is empty, can't print barcodes");
  // "/opt/app/lib/chart.so" gives "/opt/app/lib". A bare "chart.so" has an empty parent and ends
  // in the last error message.
  const std::filesystem::path folder = std::filesystem::path(*module).parent_path();
  if (folder.empty() || !IsFolder(folder)) {
    return report("ERROR: KeloLabel Application path does not exist, can't print barcodes");
  }
  return folder.string();
}

}  // namespace kelo::orlan
