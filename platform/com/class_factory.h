// Creating components: class factories, the class registry and ProgIDs.
//
// A class is found under HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32,
// whose default value names the module (a shared library). The module is
// loaded once and stays loaded for the life of the process; its exported
// DllGetClassObject hands out the class factory.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/com/export.h"

struct IClassFactory : IUnknown {
  KELO_IID(0x00000001, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = IUnknown;

  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT LockServer(BOOL fLock) = 0;
};
inline constexpr const IID& IID_IClassFactory = IClassFactory::kIid;

constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
constexpr DWORD CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr DWORD CLSCTX_ALL = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER |
                             CLSCTX_REMOTE_SERVER;

struct COSERVERINFO;

// REGDB_E_CLASSNOTREG for a class that is not registered in process;
// CO_E_DLLNOTFOUND when its module is missing, CO_E_ERRORINDLL when it
// cannot be loaded or exports no factory.
KELO_COM_API HRESULT CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, COSERVERINFO* pServerInfo,
                                      REFIID riid, LPVOID* ppv);
KELO_COM_API HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                                      LPVOID* ppv);

// A ProgID names its class under HKEY_CLASSES_ROOT\<ProgID>\CLSID; a
// version-independent one leads through \CurVer to the current version.
// CO_E_CLASSSTRING for a name that is not registered.
KELO_COM_API HRESULT CLSIDFromProgID(LPCOLESTR lpszProgID, LPCLSID lpclsid);
// The class's versioned ProgID in task memory; REGDB_E_CLASSNOTREG when it has none.
KELO_COM_API HRESULT ProgIDFromCLSID(REFCLSID clsid, LPOLESTR* lplpszProgID);

namespace kelo::com {

template <class I>
HRESULT CreateInstance(REFCLSID clsid, CComPtr<I>& out, DWORD context = CLSCTX_ALL) {
  return CoCreateInstance(clsid, nullptr, context, I::kIid, reinterpret_cast<void**>(&out));
}

}  // namespace kelo::com
