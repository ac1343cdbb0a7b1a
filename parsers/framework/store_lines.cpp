#include "parsers/framework/store_lines.h"

#include <string>

#include "record_format/connection.h"
#include "record_format/lines.h"

namespace format = kelo::record_format;
namespace lines = kelo::record_format::lines;

bool CStoreLines::SetLineEnabled(const char* name, bool shown) const {
  if (!IsValid() || name == nullptr) return false;
  CKeloStorage line = GetStorage((std::string(lines::kEntryPrefix) + name).c_str(), sofNoCreate);
  if (!line.IsValid()) return false;
  return Checked(format::Store(line.GetProperty(lines::kShown.id), lines::kShown, shown, true, true));
}

CStoreProtocolParameters* CStoreDeviceConnection::GetSection() {
  if (!parameters_.IsValid() && IsValid()) {
    parameters_.Attach(GetStorage(format::connection::kProtocolParametersClass));
  }
  return &parameters_;
}
