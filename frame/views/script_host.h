// CComScriptHost: what a running script reaches of the program, under the
// one global name "KeloDesk": lines written to the message window. A
// script gets no other object: the engine host is not handed out (it
// would give a script every engine, the security engine's keys and the
// user file included), and the host offers no connection point. It also
// serves the scripting engine as its site: the named item, error reports
// and the owner window.
//
// Made by the script view for every run; the scripting engine holds it for
// as long as it needs it. Free-threaded: it keeps no state but its
// reference count, and writing a line only posts it to the window.
#pragma once

#include <functional>

#include "platform/atl/cstring.h"
#include "platform/com/com_object.h"
#include "platform/contracts/script_interfaces.h"

class wxWindow;

namespace kelo::views {

inline constexpr const char* kScriptHostName = "KeloDesk";
inline constexpr UINT kStrScriptErrorPosition = 6051;
// What GetItemInfo is asked for.
inline constexpr DWORD SCRIPTINFO_IUNKNOWN = 1;
inline constexpr DWORD SCRIPTINFO_ITYPEINFO = 2;
inline constexpr DISPID kDispIdGetEngines = 1;
inline constexpr DISPID kDispIdWriteMessage = 10;

// A script error as the scripting engine reports it; what it lacks is
// left out of the report.
struct ScriptError {
  CString source;
  CString description;
  bool has_position = false;
  ULONG line = 0;       // counted from 0
  LONG character = 0;   // counted from 0
  CString source_line;
};

class CComScriptHost : public ComObject<kelo::scripts::IScriptHost> {
 public:
  using Writer = std::function<void(const CString& line)>;
  // `write` takes each line for the message window; `owner` is the main
  // window (none without one).
  CComScriptHost(Writer write, wxWindow* owner) : write_(std::move(write)), owner_(owner) {}

  // IScriptHost
  HRESULT GetEngines(IDispatch** engines) override;
  HRESULT WriteMessage(BSTR message) override;
  // IDispatch
  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT* result, EXCEPINFO*, UINT*) override;

  // The site: the object of a named item ("KeloDesk" in any letter case;
  // no other name has one) and its type information (none is offered).
  HRESULT GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** object, ITypeInfo** type_info);
  // Writes the error's texts, one line each: source, description, the
  // position (line and column counted from 1), the source line.
  HRESULT OnScriptError(const ScriptError& error);
  HRESULT GetWindow(wxWindow** window);
  HRESULT EnableModeless(BOOL) { return S_OK; }
  // No connection point for any interface.
  HRESULT FindConnectionPoint(REFIID, IUnknown** point);

 private:
  Writer write_;
  wxWindow* owner_;
};

}  // namespace kelo::views
