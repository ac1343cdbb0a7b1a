// The frame's handles on the view controls it hosts: one wrapper per
// control, knowing the control's class id and the dispatch members the
// frame's windows call on it (standard properties and the control's own
// members), each reached by dispatch id through the control's IDispatch.
//
// A wrapper holds no data of its own beyond the hosted control; what it
// offers is a row of the table in view_wrappers.cpp. Calls report the
// control's failures as HRESULTs; CGuiPropertyView's typed members swallow
// them and answer 0 or empty instead.
//
// GUI thread only: the controls are objects of the GUI thread.
#pragma once

#include <span>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/oleaut/dispatch.h"
#include "platform/ui/view_control.h"

namespace kelo::app {

// One dispatch member a wrapper offers: its id and the kinds of call
// (DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT) it takes.
struct ViewMember {
  DISPID id;
  WORD kinds;
};

// What a wrapper knows of its control.
struct ViewWrapperTraits {
  const char* name;
  const CLSID* clsid;
  std::span<const ViewMember> members;
};

class CGuiViewWrapper {
 public:
  explicit CGuiViewWrapper(const ViewWrapperTraits& traits) : traits_(traits) {}
  CGuiViewWrapper(const CGuiViewWrapper&) = delete;
  CGuiViewWrapper& operator=(const CGuiViewWrapper&) = delete;
  virtual ~CGuiViewWrapper() = default;

  const ViewWrapperTraits& GetTraits() const { return traits_; }
  const CLSID& GetClsid() const { return *traits_.clsid; }
  // The class id in its braced text form, built once and kept.
  const CString& GetClsidString() const;

  // Creates the control by its class id as a child of parent; fails (and
  // holds nothing) when the control is not installed.
  HRESULT Create(wxWindow* parent, int id) { return host_.Create(GetClsid(), parent, id); }
  void Destroy() { host_.Destroy(); }
  bool IsCreated() const { return host_.IsCreated(); }
  wxWindow* GetWindow() const { return host_.GetWindow(); }
  IUnknown* GetControl() const { return host_.GetControl(); }
  template <class I>
  CComPtr<I> Query() const {
    return host_.Query<I>();
  }

  // True when the wrapper offers member id for calls of that kind.
  bool Offers(DISPID id, WORD kind) const;

  // Calls member id with arguments given first to last; result may be
  // null. DISP_E_MEMBERNOTFOUND for a member the wrapper does not offer (the
  // control is not asked), E_UNEXPECTED without a control, otherwise the
  // control's answer.
  HRESULT Invoke(DISPID id, WORD kind, std::span<const VARIANT> arguments, VARIANT* result) const;
  HRESULT GetProperty(DISPID id, VARIANT* value) const;
  HRESULT SetProperty(DISPID id, const VARIANT& value) const;
  HRESULT CallMethod(DISPID id, std::span<const VARIANT> arguments = {}, VARIANT* result = nullptr) const {
    return Invoke(id, DISPATCH_METHOD, arguments, result);
  }

 protected:
  // The call's result, or empty when it failed.
  CComVariant SafeInvoke(DISPID id, WORD kind, std::span<const VARIANT> arguments = {}) const;
  CComVariant SafeInvoke(DISPID id, WORD kind, const VARIANT& argument) const {
    return SafeInvoke(id, kind, std::span<const VARIANT>(&argument, 1));
  }

 private:
  const ViewWrapperTraits& traits_;
  kelo::ui::CViewControlHost host_;
  mutable CString clsid_text_;
};

// A wrapper bound to its row of the table at compile time.
template <const ViewWrapperTraits& Traits>
class CGuiViewWrapperOf : public CGuiViewWrapper {
 public:
  CGuiViewWrapperOf() : CGuiViewWrapper(Traits) {}
  static const CLSID& GetClassId() { return *Traits.clsid; }
};

}  // namespace kelo::app
