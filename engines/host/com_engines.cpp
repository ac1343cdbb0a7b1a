/*
 * Boots the classes registered under the engine category, keeps those that boot and resolves a
 * class id or ProgID to a kept engine. BootUp walks the category manager's list and passes each
 * class to BootEngine, which hands over the notice stream before booting; ShutDownAll undoes this
 * for ShutDown and the destructor. One lock covers the engine map and the notice stream, while the
 * locale is atomic. SetNoticeObject has to come before BootUp, since engines receive the stream
 * only while being booted.
 */
#include "engines/host/com_engines.h"

#include <optional>
#include <string>

#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/guard.h"
#include "platform/com/guid_text.h"

namespace kelo::engines {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

namespace {

// Any spelling CLSIDFromString accepts, else a registered ProgID.
std::optional<CLSID> ClassOf(BSTR text) {
  CLSID clsid = GUID_NULL;
  if (SUCCEEDED(CLSIDFromString(text, &clsid))) return clsid;
  if (SUCCEEDED(CLSIDFromProgID(text, &clsid))) return clsid;
  // No value means that the text names no class; a class that is known but not held passes here
  // and is turned away by the map.
  return std::nullopt;
}

}  // namespace

CComEngines::~CComEngines() {
  kelo::RecursiveMutexLock guard(lock_);
  // An exception leaving a destructor would end the process, so it stops here.
  try {
    ShutDownAll();
  } catch (...) {
  }
}

std::span<const DispatchMember<CComEngines>> CComEngines::DispatchMembers() {
  // The two LocaleID rows share one DISPID and differ in the put or get flag.
  static const DispatchMember<CComEngines> members[] = {
      {u"LocaleID", DISPID_ENGINES_LOCALE_ID, DISPATCH_PROPERTYPUT, {VT_UI4},
       [](CComEngines& e, DispatchCall& c) { return e.put_LocaleID(c[0].ulVal); }},
      {u"LocaleID", DISPID_ENGINES_LOCALE_ID, DISPATCH_PROPERTYGET, {},
       [](CComEngines& e, DispatchCall& c) {
         c.result->vt = VT_UI4;
         return e.get_LocaleID(&c.result->ulVal);
       }},
      {u"SetNoticeObject", DISPID_ENGINES_SET_NOTICE_OBJECT, DISPATCH_METHOD, {VT_DISPATCH},
       [](CComEngines& e, DispatchCall& c) { return e.SetNoticeObject(c[0].pdispVal); }},
      {u"BootUp", DISPID_ENGINES_BOOT_UP, DISPATCH_METHOD, {},
       [](CComEngines& e, DispatchCall&) { return e.BootUp(); }},
      {u"ShutDown", DISPID_ENGINES_SHUT_DOWN, DISPATCH_METHOD, {},
       [](CComEngines& e, DispatchCall&) { return e.ShutDown(); }},
      {u"Maintenance", DISPID_ENGINES_MAINTENANCE, DISPATCH_METHOD, {},
       [](CComEngines& e, DispatchCall&) { return e.Maintenance(); }},
      {u"GetEngine", DISPID_ENGINES_GET_ENGINE, DISPATCH_METHOD, {VT_BSTR},
       [](CComEngines& e, DispatchCall& c) {
         // The result is a valid, empty dispatch value before the call, so an early exit of
         // GetEngine leaves no stray pointer in it.
         c.result->vt = VT_DISPATCH;
         c.result->pdispVal = nullptr;
         return e.GetEngine(c[0].bstrVal, &c.result->pdispVal);
       }},
  };
  return members;
}

HRESULT CComEngines::put_LocaleID(ULONG LocaleID) {
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngines::get_LocaleID(ULONG* LocaleID) {
  if (!LocaleID) return E_INVALIDARG;
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngines::SetNoticeObject(IDispatch* NoticeObject) {
  return Guard([&] {
    kelo::RecursiveMutexLock guard(lock_);
    CComPtr<IStream> stream;
    // A null object, or one without a stream face, clears the held stream.
    if (NoticeObject) NoticeObject->QueryInterface(&stream);
    notice_ = stream;
    return S_OK;
  });
}

HRESULT CComEngines::BootUp() {
  // The result of Guard is not passed on: BootUp gives S_OK even when the category manager is
  // missing or no engine boots.
  Guard([&] {
    kelo::RecursiveMutexLock guard(lock_);
    // With engines held a repeated call does nothing; after ShutDown the search runs again.
    if (!engines_.IsEmpty()) return S_OK;
    CComPtr<ICatInformation> categories;
    if (FAILED(kelo::com::CreateInstance(CLSID_StdComponentCategoriesMgr, categories)) || !categories)
      return S_OK;
    CComPtr<IEnumGUID> classes;
    const CATID implemented[] = {kelo::engines::CATID_KeloEngineModule};
    if (FAILED(categories->EnumClassesOfCategories(1, implemented, 0, nullptr, &classes)) || !classes)
      return S_OK;
    CLSID clsid;
    ULONG fetched = 0;
    while (classes->Next(1, &clsid, &fetched) == S_OK) BootEngine(clsid);
    return S_OK;
  });
  return S_OK;
}

void CComEngines::BootEngine(REFCLSID clsid) {
  CComPtr<IEngine> engine;
  // A class that cannot be created as an IEngine is skipped, and the caller's walk goes on.
  if (FAILED(kelo::com::CreateInstance(clsid, engine)) || !engine) return;
  CComPtr<IDispatch> notice;
  // The host holds a stream but SetNoticeObject takes an IDispatch, so that face is queried back;
  // without one the engine gets null.
  if (notice_) notice_->QueryInterface(&notice);
  engine->SetNoticeObject(notice.Get());
  // An engine that fails to boot is not added, and the local pointer lets it go on return.
  if (engine->BootUp() >= 0) engines_.Add(clsid, engine.Get());
}

HRESULT CComEngines::ShutDown() {
  return Guard([&] {
    kelo::RecursiveMutexLock guard(lock_);
    ShutDownAll();
    return S_OK;
  });
}

void CComEngines::ShutDownAll() {
  // Each engine is shut down and loses its notice object before Clear releases the first of them.
  engines_.ForEach([](const std::string&, IEngine* engine) {
    engine->ShutDown();
    engine->SetNoticeObject(nullptr);
  });
  engines_.Clear();
  notice_ = nullptr;
}

HRESULT CComEngines::Maintenance() { return E_NOTIMPL; }

HRESULT CComEngines::GetEngine(BSTR ClassIdOrAppName, IDispatch** Engine) {
  if (!ClassIdOrAppName || !Engine) return E_INVALIDARG;
  *Engine = nullptr;
  return Guard([&] {
    kelo::RecursiveMutexLock guard(lock_);
    std::optional<CLSID> clsid = ClassOf(ClassIdOrAppName);
    if (!clsid) return E_FAIL;
    // The key is rebuilt from the parsed class id, so the caller's spelling does not matter. Find
    // returns a reference of its own, which Detach moves to the caller.
    CComPtr<IEngine> engine = engines_.Find(CMapEngines::KeyOf(*clsid));
    if (!engine) return E_FAIL;
    *Engine = engine.Detach();
    return S_OK;
  });
}

HRESULT CComEngines::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngines>(riid);
}

}  // namespace kelo::engines
