/*
 * Puts a COM face on CInternetAgent, which carries out the exchanges over the curl client. A call
 * arrives directly or by name through the dispatch table, takes the lock, runs the agent and has
 * its result narrowed to a few HRESULTs. While the agent works, its progress object calls back
 * into FireProgress, which asks the connected sinks whether to go on. The constructor sets all of
 * this up, so BootUp has nothing to prepare.
 */
#include "engines/internet/com_engine_internet.h"

#include "platform/com/guard.h"
#include "platform/contracts/engine_dispatch.h"
#include "engines/internet/settings_key.h"
#include "platform/oleaut/variant.h"

namespace kelo::internet {

using kelo::corelib::CNotice;
using kelo::engines::DISPID_ENGINE_INTERNET_DOWNLOAD;
using kelo::engines::DISPID_ENGINE_INTERNET_SET_REGISTRY;
using kelo::engines::DISPID_ENGINE_INTERNET_UPLOAD;
using kelo::engines::DISPID_INTERNET_ENGINE_EVENT_ON_PROGRESS;
using kelo::engines::IEngineInternet;
using kelo::corelib::MakeManaged;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;
using namespace kelo::engines;

namespace {
// Notices at this level and below reach the message window.
constexpr ULONG kNoticeLevel = 2;
}  // namespace

// Members are initialised in the order the header declares them, not the order written here.
// progress_ has to stay declared before agent_, which is built from it, and progress_events_
// before both, as the callback fires through it.
CComEngineInternet::CComEngineInternet()
    : notice_(MakeManaged<CNotice>()),
      progress_([this](LONG type, ULONG value) { return FireProgress(type, value); }),
      agent_(std::make_unique<kelo::internet::CInternetAgent>(kelo::internet::CreateCurlHttpClient(), progress_)) {
  AddConnectionPoint(&progress_events_);
  AddConnectionPoint(&engine_events_);
}

std::span<const DispatchMember<CComEngineInternet>> CComEngineInternet::DispatchMembers() {
  // The type list and the lambda of an entry belong together: VT_I4 is read through lVal and a
  // by-reference VARIANT through pvarVal. Changing one without the other would read the wrong
  // member of the union. Here c[0] is the leftmost argument.
  static const auto members = WithEngineMembers<CComEngineInternet>({
      {u"SetRegistry", DISPID_ENGINE_INTERNET_SET_REGISTRY, DISPATCH_METHOD, {VT_VARIANT},
       [](CComEngineInternet& e, DispatchCall& c) { return e.SetRegistry(c[0]); }},
      {u"Upload", DISPID_ENGINE_INTERNET_UPLOAD, DISPATCH_METHOD,
       {VT_I4, VT_I4, VT_VARIANT, VT_VARIANT, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](CComEngineInternet& e, DispatchCall& c) {
         return e.Upload(c[0].lVal, c[1].lVal, c[2], c[3], c[4].pvarVal, c[5].pvarVal);
       }},
      {u"Download", DISPID_ENGINE_INTERNET_DOWNLOAD, DISPATCH_METHOD,
       {VT_I4, VT_I4, VT_VARIANT, VT_BYREF | VT_VARIANT, VT_BYREF | VT_VARIANT},
       [](CComEngineInternet& e, DispatchCall& c) {
         return e.Download(c[0].lVal, c[1].lVal, c[2], c[3].pvarVal, c[4].pvarVal);
       }},
  });
  return members;
}

HRESULT CComEngineInternet::put_LocaleID(ULONG LocaleID) {
  // locale_ is atomic and needs no lock, so neither accessor waits for a running exchange.
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineInternet::get_LocaleID(ULONG* LocaleID) {
  if (!LocaleID) return E_INVALIDARG;
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineInternet::SetNoticeObject(IDispatch* NoticeObject) {
  return Guard([&] {
    kelo::RecursiveMutexLock guard(lock_);
    // A null object is passed on to the notice as well, before the call answers E_FAIL.
    notice_->BindStream(NoticeObject, kNoticeLevel);
    return NoticeObject ? S_OK : E_FAIL;
  });
}

HRESULT CComEngineInternet::BootUp() { return S_OK; }
HRESULT CComEngineInternet::ShutDown() { return S_OK; }
HRESULT CComEngineInternet::Maintenance() { return E_NOTIMPL; }
HRESULT CComEngineInternet::CheckUp(VARIANT*) { return E_NOTIMPL; }

HRESULT CComEngineInternet::SetRegistry(VARIANT Registry) {
  // Checked before the lock is taken, so a wrong type fails at once even during a long exchange.
  if (Registry.vt != VT_BSTR) return E_FAIL;
  return Guard([&] {
    kelo::RecursiveMutexLock guard(lock_);
    // A null BSTR counts as an empty text: SysStringLen gives 0 for it, and the literal keeps the
    // view from holding a null pointer.
    kelo::internet::SetRegistryBase(
        std::u16string_view(Registry.bstrVal ? Registry.bstrVal : u"", SysStringLen(Registry.bstrVal)));
    return S_OK;
  });
}

HRESULT CComEngineInternet::Upload(LONG Type, LONG Mode, VARIANT Parameters, VARIANT Upload, VARIANT* Download,
                                   VARIANT* Result) {
  return Guard([&] {
    // The lock is recursive because sinks run on this thread during the exchange; one that calls
    // back into the engine would otherwise deadlock. Other threads wait until the exchange ends.
    kelo::RecursiveMutexLock guard(lock_);
    HRESULT hr = agent_->Upload(Type, Mode, Parameters, Upload, Download, Result);
    // Callers see three results only. E_INVALIDARG passes through, another failure such as
    // E_OUTOFMEMORY becomes E_FAIL, and a success such as S_FALSE becomes S_OK.
    return FAILED(hr) ? (hr == E_INVALIDARG ? hr : E_FAIL) : S_OK;
  });
}

HRESULT CComEngineInternet::Download(LONG Type, LONG Mode, VARIANT Parameters, VARIANT* Download,
                                     VARIANT* Result) {
  return Guard([&] {
    kelo::RecursiveMutexLock guard(lock_);
    HRESULT hr = agent_->Download(Type, Mode, Parameters, Download, Result);
    return FAILED(hr) ? (hr == E_INVALIDARG ? hr : E_FAIL) : S_OK;
  });
}

bool CComEngineInternet::FireProgress(LONG type, ULONG value) {
  VARIANT answer;
  VariantInit(&answer);
  VARIANT args[4];
  for (VARIANT& arg : args) VariantInit(&arg);
  // IDispatch takes arguments in reverse, so the sink receives type, value, an empty VARIANT
  // (args[1], left as initialised) and a reference to answer.
  args[3].vt = VT_I4;  // the last argument first
  args[3].lVal = type;
  args[2].vt = VT_UI4;
  args[2].ulVal = value;
  args[0].vt = VT_BYREF | VT_VARIANT;
  args[0].pvarVal = &answer;
  DISPPARAMS params{args, nullptr, 4, 0};
  progress_events_.FireInvoke(DISPID_INTERNET_ENGINE_EVENT_ON_PROGRESS, &params);
  bool go_on = true;
  // Only a clear "no" cancels. With no sink, no answer or an answer that can't be turned into a
  // boolean, the exchange goes on; an integer 0 converts to VARIANT_FALSE and stops it.
  if (answer.vt != VT_EMPTY) {
    VARIANT flag;
    VariantInit(&flag);
    if (SUCCEEDED(VariantChangeType(&flag, &answer, 0, VT_BOOL))) go_on = flag.boolVal != VARIANT_FALSE;
    VariantClear(&flag);
  }
  // A sink may have stored something that owns memory, such as a string. The args hold only
  // numbers and a borrowed pointer, so they need no clearing.
  VariantClear(&answer);
  return go_on;
}

HRESULT CComEngineInternet::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineInternet>(riid);
}

}  // namespace kelo::internet
