// A plug-in for the tests of the component library: two classes, a string
// table, version information and an event fired through a connection point.
#include <iterator>

#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/module.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/com/tests/plugin/test_widget.h"

namespace {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;

// get_Name loads this id from within the plug-in, so the text has to come from this table and not
// from one of the host program.
constexpr kelo::com::StringEntry kStrings[] = {{IDS_TESTWIDGET_NAME, u"Test widget module"}};
KELO_STRING_TABLE(kStrings);
KELO_MODULE_VERSION(1, 2, 3, 4, u"Kelo test plug-in", u"Quorvane");

// The widget is reachable both through its vtable and through IDispatch. Invoke finds its members
// in the table that DispatchMembers answers, so a new method needs an entry there as well as an
// override.
class CComTestWidget
    : public ComObject<kelo::com::DispatchImpl<CComTestWidget, ITestWidget>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  // Registering the point is what lets FindConnectionPoint find it by the event interface's id.
  CComTestWidget() { AddConnectionPoint(&events_); }
  ~CComTestWidget() override { events_.DisconnectAll(); }

  static std::span<const DispatchMember<CComTestWidget>> DispatchMembers();

  HRESULT Add(LONG a, LONG b, LONG* sum) override {
    if (!sum) return kelo::com::SetErrorText(E_INVALIDARG, ITestWidget::kIid, u"Widget", u"no sum");
    *sum = a + b;
    return S_OK;
  }
  // The factor is fixed at 2, so 21 becomes 42. A variant of another type is refused and left as
  // it was.
  HRESULT Scale(VARIANT* value) override {
    if (!value || value->vt != VT_I4) return E_INVALIDARG;
    value->lVal *= 2;
    return S_OK;
  }
  // The text is only lent to the sinks and stays the caller's. The answer starts empty, so a call
  // without sinks gives back an empty reply.
  HRESULT Ping(BSTR text, VARIANT* reply) override {
    return kelo::com::Guard([&] {
      VARIANT args[2];
      VARIANT answer;
      VariantInit(&answer);
      // Reverse order: the last argument (Answer) first.
      args[0].vt = VT_BYREF | VT_VARIANT;
      args[0].pvarVal = &answer;
      args[1].vt = VT_BSTR;
      args[1].bstrVal = text;
      DISPPARAMS params{args, nullptr, 2, 0};
      HRESULT hr = events_.FireInvoke(DISPID_TESTWIDGETEVENTS_ONPING, &params);
      // The plain struct copy hands whatever the answer owns to the caller, so it must not be
      // cleared here as well. Earlier contents of reply are overwritten, not released. Without a
      // reply nobody else can free the answer, so it is cleared.
      if (reply) {
        *reply = answer;
      } else {
        VariantClear(&answer);
      }
      return hr;
    });
  }
  // The caller owns the returned string and frees it with SysFreeString.
  HRESULT get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    std::u16string text = kelo::com::LoadString(IDS_TESTWIDGET_NAME);
    *name = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override {
    return kelo::com::SupportsErrorInfo<ITestWidget>(riid);
  }

 private:
  kelo::com::ConnectionPoint events_{this, DIID__ITestWidgetEvents};
};

std::span<const DispatchMember<CComTestWidget>> CComTestWidget::DispatchMembers() {
  // The table is static because the returned span only points at it. Each row gives name, id, kind
  // of call, argument types and a handler that unpacks the arguments into the typed method.
  static const DispatchMember<CComTestWidget> members[] = {
      {u"Add", DISPID_TESTWIDGET_ADD, DISPATCH_METHOD, {VT_I4, VT_I4},
       [](CComTestWidget& w, DispatchCall& c) {
         c.result->vt = VT_I4;
         return w.Add(c[0].lVal, c[1].lVal, &c.result->lVal);
       }},
      {u"Scale", DISPID_TESTWIDGET_SCALE, DISPATCH_METHOD, {VT_BYREF | VT_VARIANT},
       [](CComTestWidget& w, DispatchCall& c) { return w.Scale(c[0].pvarVal); }},
      {u"Ping", DISPID_TESTWIDGET_PING, DISPATCH_METHOD, {VT_BSTR},
       [](CComTestWidget& w, DispatchCall& c) { return w.Ping(c[0].bstrVal, c.result); }},
      {u"Name", DISPID_TESTWIDGET_NAME, DISPATCH_PROPERTYGET, {},
       [](CComTestWidget& w, DispatchCall& c) {
         // The type is set to match the union field that get_Name fills, and the string then
         // belongs to the result.
         c.result->vt = VT_BSTR;
         return w.get_Name(&c.result->bstrVal);
       }},
  };
  return members;
}

// The gadget has no IDispatch, which is why its class entry below sets programmable to false.
class CComTestGadget : public ComObject<ITestGadget> {
 public:
  LONG Answer() override { return 42; }
};

// Both classes share the first category and differ in the second, so the tests can query for one
// class or for both.
constexpr CATID kWidgetCategories[] = {CATID_KeloComponent, CATID_TestWidgets};
constexpr CATID kGadgetCategories[] = {CATID_KeloComponent, CATID_TestGadgets};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_TestWidget,
        .prog_id = kTestWidgetProgId,
        .version_independent_prog_id = kTestWidgetCurrentProgId,
        .description = "Kelo Test Widget Class",
        .categories = kWidgetCategories,
        .category_count = std::size(kWidgetCategories),
        .type_library = &LIBID_TestPlugin,
        .create = kelo::com::CreateComponent<CComTestWidget>,
    },
    {
        .clsid = CLSID_TestGadget,
        .prog_id = "Kelo.Test.Gadget.1",
        .version_independent_prog_id = "Kelo.Test.Gadget",
        .description = "Kelo Test Gadget Class",
        .categories = kGadgetCategories,
        .category_count = std::size(kGadgetCategories),
        .programmable = false,
        .create = kelo::com::CreateComponent<CComTestGadget>,
    },
};

// The name is stored per language: 0x409 here becomes the registry value named 409.
constexpr kelo::com::CategoryInfo kCategories[] = {{CATID_TestWidgets, 0x409, "Kelo Test Widgets"}};

}  // namespace

KELO_DECLARE_MODULE_WITH_CATEGORIES(kClasses, kCategories);
