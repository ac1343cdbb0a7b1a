#include "devices/framework/describe.h"

#include <optional>
#include <string_view>

#include "platform/com/guid_text.h"
#include "platform/com/module_resources.h"

namespace kelo::devices {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

bool Describe(const CKeloProperty& property, const PropertyLook& look) {
  if (!property.IsValid()) return false;
  if (look.name != 0) property.SetName(TextOf(look.name));
  if (look.display != kUnset) property.SetDisplay(look.display);
  if (look.control != kUnset) property.SetControl(look.control);
  if (look.type != kUnset) property.SetType(look.type);
  if (look.ui != kUnset) property.SetUi(look.ui);
  if (look.flags != kUnset) property.SetFlags(look.flags);
  if (look.edit != kUnset) property.SetEdit(look.edit);
  if (look.format != 0) property.SetFormat(TextOf(look.format));
  if (look.mask != 0) property.SetMask(TextOf(look.mask));
  return true;
}

CKeloStorage CreateSection(const CKeloStorage& parent, LPCSTR name, LPCSTR classId) {
  CKeloStorage section = parent.CreateStorage(name);
  if (!section.IsValid()) return section;
  if (!section.IsClass(classId) && !section.SetClass(classId)) return CKeloStorage();
  return section;
}

CString NewGuidText() {
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return CString();
  return GuidText(guid);
}

CString GuidText(const GUID& guid) { return CString(kelo::com::GuidToString(guid).c_str()); }

bool ParseGuidText(LPCSTR text, GUID& guid) {
  if (text == nullptr) return false;
  std::optional<GUID> parsed = kelo::com::ParseGuid(std::string_view(text));
  if (!parsed) return false;
  guid = *parsed;
  return true;
}

CString LoadText(UINT id) {
  std::u16string text = kelo::com::LoadString(id);
  return CString(text.c_str());
}

}  // namespace kelo::devices
