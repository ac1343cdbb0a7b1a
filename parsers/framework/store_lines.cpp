#include "parsers/framework/store_lines.h"

#include <string>

#include "parsers/framework/record_layout.h"

using namespace kelo::parsers::layout;

bool CStoreLines::SetLineEnabled(const char* name, bool shown) const {
  if (!IsValid() || name == nullptr) return false;
  CKeloStorage line = GetStorage((std::string(kLinePrefix) + name).c_str(), sofNoCreate);
  if (!line.IsValid()) return false;
  return line.GetProperty(kLineShown).SetValueBool(shown, true, true);
}

CStoreProtocolParameters* CStoreDeviceConnection::GetSection() {
  if (!m_parameters.IsValid() && IsValid()) {
    m_parameters.Attach(GetStorage(ClassOf(RecordSection::ProtocolParameters)));
  }
  return &m_parameters;
}
