#include "transports/serial/port_list.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atl/cstringarray.h"
#include "platform/corelib/variants/com_safe_array_ext.h"

namespace kelo::serial {

using kelo::corelib::CComSafeArrayExt;

namespace fs = std::filesystem;

bool CPortList::Enumerate(VARIANT* list) {
  std::vector<std::string> names;
  std::error_code ec;
  // A tty with a device behind it is a port; virtual consoles have none.
  for (const auto& entry : fs::directory_iterator("/sys/class/tty", ec)) {
    std::error_code inner;
    if (fs::exists(entry.path() / "device", inner)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  CStringArray strings;
  for (const std::string& name : names) strings.Add(CString(name.c_str()));
  return CComSafeArrayExt::FromStringArray(strings, list);
}

}  // namespace kelo::serial
