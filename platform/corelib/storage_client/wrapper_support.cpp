#include "platform/corelib/storage_client/wrapper_support.h"

#include <string>

#include "platform/com/module_resources.h"
#include "platform/oleaut/bstr.h"

namespace kelo::corelib {

namespace {

CComBSTR ResourceText(UINT id) {
  if (id == 0) return CComBSTR(u"");
  std::u16string text = kelo::com::LoadString(id);
  return CComBSTR(std::u16string_view(text));
}

}  // namespace

CComBSTR TextArgument(LPCSTR text) {
  if (IsResourceId(text)) return ResourceText(ResourceId(text));
  return CComBSTR(text);
}

CComBSTR TextArgument(LPCOLESTR text) {
  if (IsResourceId(text)) return ResourceText(ResourceId(text));
  return CComBSTR(text);
}

CString AnsiOf(BSTR text) {
  if (text == nullptr) return CString();
  return CString(text, static_cast<int>(SysStringLen(text)));
}

}  // namespace kelo::corelib
