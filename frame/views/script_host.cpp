/*
 * Gives a running script a way to write lines, and the scripting engine its site. The script's
 * object is found through GetItemInfo under the host's name; GetIDsOfNames turns a method's name
 * into an id, and Invoke with that id ends in WriteMessage and so in the writer. Error reports go
 * to the same writer, one line for each part.
 */
#include "frame/views/script_host.h"

#include <string>

#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"

namespace kelo::views {

using kelo::scripts::IScriptHost;

namespace {

// Folds only A to Z, so the result depends on no locale; other letters must match exactly.
bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

CString Format(UINT id, ULONG line, LONG column) {
  CString text;
  text.LoadString(id);
  text.Replace("%1", std::to_string(line).c_str());
  text.Replace("%2", std::to_string(column).c_str());
  return text;
}

}  // namespace

HRESULT CComScriptHost::GetEngines(IDispatch** engines) {
  if (!engines) return E_POINTER;
  return E_ACCESSDENIED;
}

HRESULT CComScriptHost::WriteMessage(BSTR message) {
  if (write_) write_(CString(message ? message : u""));
  return S_OK;
}

HRESULT CComScriptHost::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT CComScriptHost::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_POINTER;
  const std::u16string_view name = names[0] ? names[0] : u"";
  if (EqualsIgnoringCase(name, u"WriteMessage")) {
    ids[0] = kDispIdWriteMessage;
  } else if (EqualsIgnoringCase(name, u"GetEngines")) {
    ids[0] = kDispIdGetEngines;
  } else {
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  return S_OK;
}

HRESULT CComScriptHost::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO*,
                               UINT*) {
  // Refused before the arguments are looked at, so a call by this id gets E_ACCESSDENIED whatever
  // it passes.
  if (id == kDispIdGetEngines) {
    IDispatch* engines = nullptr;
    return GetEngines(&engines);
  }
  if (id != kDispIdWriteMessage) return DISP_E_MEMBERNOTFOUND;
  if (!arguments || arguments->cArgs != 1) return DISP_E_BADPARAMCOUNT;
  // Nothing is converted: a number passed by a script is a type mismatch, so the script has to
  // make a string of it first.
  const VARIANT& text = arguments->rgvarg[0];
  if (text.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
  if (result) VariantInit(result);
  return WriteMessage(text.bstrVal);
}

HRESULT CComScriptHost::GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** object, ITypeInfo** type_info) {
  // Type information is checked first: a mask asking for both (3) fails here and leaves the object
  // pointer untouched.
  if (mask & SCRIPTINFO_ITYPEINFO) {
    if (!type_info) return E_POINTER;
    *type_info = nullptr;
    return TYPE_E_ELEMENTNOTFOUND;
  }
  if (mask & SCRIPTINFO_IUNKNOWN) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!name || !EqualsIgnoringCase(name, kelo::text::Utf8ToUtf16(kScriptHostName))) return TYPE_E_ELEMENTNOTFOUND;
    IScriptHost* host = this;
    // The caller receives a reference of its own and must release it.
    host->AddRef();
    *object = host;
  }
  return S_OK;
}

HRESULT CComScriptHost::OnScriptError(const ScriptError& error) {
  if (!write_) return S_OK;
  if (!error.source.IsEmpty()) write_(error.source);
  if (!error.description.IsEmpty()) write_(error.description);
  if (error.has_position) write_(Format(kStrScriptErrorPosition, error.line + 1, error.character + 1));
  if (!error.source_line.IsEmpty()) write_(error.source_line);
  return S_OK;
}

HRESULT CComScriptHost::GetWindow(wxWindow** window) {
  if (!window) return E_POINTER;
  if (owner_) *window = owner_;
  return S_OK;
}

HRESULT CComScriptHost::FindConnectionPoint(REFIID, IUnknown** point) {
  if (point) *point = nullptr;
  return CONNECT_E_NOCONNECTION;
}

}  // namespace kelo::views
