// The test plug-in, registered into the build registry by the build, seen
// from a client: creation, ProgIDs, categories, events and dispatch calls.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"
#include "platform/com/module_resources.h"
#include "platform/com/task_memory.h"
#include "platform/com/tests/plugin/test_widget.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"

namespace {

// ASSERT macros need a function that returns void, so a failure here is only recorded. Callers
// have to check the pointer before they use it.
CComPtr<ITestWidget> NewWidget() {
  CComPtr<ITestWidget> widget;
  EXPECT_EQ(kelo::com::CreateInstance(CLSID_TestWidget, widget), S_OK);
  return widget;
}

TEST(Plugin, CreatedByClassIdAndByBothProgIds) {
  auto widget = NewWidget();
  ASSERT_TRUE(widget);
  LONG sum = 0;
  EXPECT_EQ(widget->Add(2, 3, &sum), S_OK);
  EXPECT_EQ(sum, 5);

  // The versioned and the version-independent name lead to the same class, but the way back from
  // the class id below gives only the versioned one.
  for (const char16_t* progid : {u"Kelo.Test.Widget.1", u"Kelo.Test.Widget"}) {
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(CLSIDFromProgID(progid, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TestWidget);
  }
  LPOLESTR progid = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(CLSID_TestWidget, &progid), S_OK);
  EXPECT_EQ(std::u16string(progid), u"Kelo.Test.Widget.1");
  CoTaskMemFree(progid);

  CComPtr<ITestGadget> gadget;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_TestGadget, gadget), S_OK);
  EXPECT_EQ(gadget->Answer(), 42);
  // A class asked for an interface it lacks.
  CComPtr<ITestWidget> none;
  // The class exists and can be created, so the failure is about the interface alone, and the
  // pointer has to stay empty.
  EXPECT_EQ(kelo::com::CreateInstance(CLSID_TestGadget, none), E_NOINTERFACE);
  EXPECT_FALSE(none);
}

TEST(Plugin, UnknownClassesAndNamesAreRefused) {
  constexpr CLSID kUnknown = {0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
  // The pointer starts out non-null, so finding null afterwards proves that the failed call
  // cleared it.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(kUnknown, nullptr, CLSCTX_ALL, IID_IUnknown, &p), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(p, nullptr);
  // The widget is registered as an in-process class only. Asking for a local server gives the same
  // code as an unknown class.
  EXPECT_EQ(CoCreateInstance(CLSID_TestWidget, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &p),
            REGDB_E_CLASSNOTREG);
  CLSID clsid;
  EXPECT_EQ(CLSIDFromProgID(u"Kelo.Test.NoSuchThing", &clsid), CO_E_CLASSSTRING);
  LPOLESTR progid = nullptr;
  EXPECT_EQ(ProgIDFromCLSID(kUnknown, &progid), REGDB_E_CLASSNOTREG);
}

std::vector<CLSID> ClassesOf(ICatInformation* cats, const CATID& catid) {
  CComPtr<IEnumCLSID> classes;
  // A required count of -1 means that the categories a class requires play no part in the
  // selection.
  EXPECT_EQ(cats->EnumClassesOfCategories(1, &catid, static_cast<ULONG>(-1), nullptr, &classes), S_OK);
  // The enumerator hands out one class per call, and the loop ends at the first answer other than
  // S_OK. Without an enumerator the list is simply empty.
  std::vector<CLSID> out;
  CLSID clsid;
  ULONG fetched = 0;
  while (classes && classes->Next(1, &clsid, &fetched) == S_OK) out.push_back(clsid);
  return out;
}

TEST(Plugin, ListedByItsCategoriesInClassIdOrder) {
  CComPtr<ICatInformation> cats;
  ASSERT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_ALL, IID_ICatInformation,
                             reinterpret_cast<void**>(&cats)),
            S_OK);
  EXPECT_EQ(ClassesOf(cats, CATID_TestWidgets), std::vector<CLSID>{CLSID_TestWidget});
  EXPECT_EQ(ClassesOf(cats, CATID_TestGadgets), std::vector<CLSID>{CLSID_TestGadget});

  // Other registered classes may share this category, so the test checks order and membership
  // instead of the exact list.
  auto all = ClassesOf(cats, CATID_KeloComponent);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  EXPECT_NE(std::find(all.begin(), all.end(), CLSID_TestWidget), all.end());
  EXPECT_NE(std::find(all.begin(), all.end(), CLSID_TestGadget), all.end());

  const CATID both[] = {CATID_KeloComponent, CATID_TestWidgets};
  EXPECT_EQ(cats->IsClassOfCategories(CLSID_TestWidget, 2, both, static_cast<ULONG>(-1), nullptr), S_OK);
  // All listed categories have to match: the gadget is in the first but not in the second, which
  // gives S_FALSE and not an error.
  EXPECT_EQ(cats->IsClassOfCategories(CLSID_TestGadget, 2, both, static_cast<ULONG>(-1), nullptr), S_FALSE);

  LPWSTR text = nullptr;
  ASSERT_EQ(cats->GetCategoryDesc(CATID_TestWidgets, 0x409, &text), S_OK);
  EXPECT_EQ(std::u16string(text), u"Kelo Test Widgets");
  CoTaskMemFree(text);
}

// A client's sink of _ITestWidgetEvents: records the text and answers through
// the by-reference argument.
class CPingSink : public ComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Arguments arrive in reverse, so rgvarg[1] is the text and rgvarg[0] the answer. The text is
  // copied because the string belongs to the firing side. The answer is written through pvarVal,
  // which points at the variant inside Ping.
  HRESULT Invoke(DISPID id, REFIID, LCID lcid, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != DISPID_TESTWIDGETEVENTS_ONPING || p->cArgs != 2) return DISP_E_MEMBERNOTFOUND;
    lcid_ = lcid;
    texts.emplace_back(p->rgvarg[1].bstrVal);
    VARIANT* answer = p->rgvarg[0].pvarVal;
    answer->vt = VT_I4;
    answer->lVal = answer_;
    return S_OK;
  }
  std::vector<std::u16string> texts;
  LCID lcid_ = 0;
  LONG answer_ = 7;

 protected:
  // The event interface has no C++ type of its own. It is a set of DISPIDs called through
  // IDispatch, so its id is answered with the IDispatch pointer.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__ITestWidgetEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

TEST(Plugin, FiresItsEventIntoTheClientsSink) {
  auto widget = NewWidget();
  ASSERT_TRUE(widget);
  CComPtr<IConnectionPointContainer> container = widget.As<IConnectionPointContainer>();
  ASSERT_TRUE(container);
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(container->FindConnectionPoint(DIID__ITestWidgetEvents, &point), S_OK);
  auto sink = MakeComObject<CPingSink>();
  // Starting from 0 shows that Advise wrote the cookie. The first connection of a point gets 1.
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(sink.Get(), &cookie), S_OK);
  EXPECT_EQ(cookie, 1u);

  BSTR text = SysAllocString(u"hello");
  VARIANT reply;
  VariantInit(&reply);
  EXPECT_EQ(widget->Ping(text, &reply), S_OK);
  EXPECT_EQ(sink->texts, std::vector<std::u16string>{u"hello"});
  // This is the locale that FireInvoke passes on, since Ping itself names none.
  EXPECT_EQ(sink->lcid_, 0x0400u);
  EXPECT_EQ(reply.vt, VT_I4);
  EXPECT_EQ(reply.lVal, 7);

  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  // Firing without any sink still succeeds. The count of texts stays at 1, which shows that the
  // disconnected sink was not called.
  EXPECT_EQ(widget->Ping(text, &reply), S_OK);
  EXPECT_EQ(sink->texts.size(), 1u);
  SysFreeString(text);
}

// Clears its variant at the end of the scope, even when an ASSERT leaves the test early. Copying
// is ruled out because two copies would both free the same string.
struct Arg {
  VARIANT v;
  Arg() { VariantInit(&v); }
  Arg(const Arg&) = delete;
  ~Arg() { VariantClear(&v); }
};

TEST(Plugin, DispatchCallsTakeReversedArgumentsAndAnswerByReference) {
  auto widget = NewWidget();
  ASSERT_TRUE(widget);
  CComPtr<IDispatch> dispatch = widget.As<IDispatch>();
  ASSERT_TRUE(dispatch);

  // The name is found whatever its case, so "aDD" gives the id of Add.
  LPOLESTR name = const_cast<LPOLESTR>(u"aDD");
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0x400, &id), S_OK);
  EXPECT_EQ(id, DISPID_TESTWIDGET_ADD);
  LPOLESTR unknown = const_cast<LPOLESTR>(u"Subtract");
  EXPECT_EQ(dispatch->GetIDsOfNames(IID_NULL, &unknown, 1, 0x400, &id), DISP_E_UNKNOWNNAME);
  // A name that is not found also overwrites the id, so the value from the earlier lookup cannot
  // be used by mistake.
  EXPECT_EQ(id, DISPID_UNKNOWN);

  // Add(10, "32"): the last argument stands first and is converted from text.
  VARIANT args[2];
  args[0].vt = VT_BSTR;
  args[0].bstrVal = SysAllocString(u"32");
  args[1].vt = VT_I4;
  args[1].lVal = 10;
  DISPPARAMS params{args, nullptr, 2, 0};
  Arg result;
  ASSERT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_ADD, IID_NULL, 0x400, DISPATCH_METHOD, &params, &result.v,
                             nullptr, nullptr),
            S_OK);
  EXPECT_EQ(result.v.vt, VT_I4);
  EXPECT_EQ(result.v.lVal, 42);

  // A text that is no number: type mismatch, pointing at rgvarg[0].
  SysFreeString(args[0].bstrVal);
  args[0].bstrVal = SysAllocString(u"many");
  // The odd starting value shows that the call really wrote 0. The index counts in rgvarg order,
  // so 0 stands for the second parameter.
  UINT arg_err = 99;
  EXPECT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_ADD, IID_NULL, 0x400, DISPATCH_METHOD, &params, nullptr,
                             nullptr, &arg_err),
            DISP_E_TYPEMISMATCH);
  EXPECT_EQ(arg_err, 0u);
  SysFreeString(args[0].bstrVal);

  // The list now starts at args[1] and holds one argument where Add takes two. It also leaves out
  // args[0], whose string has just been freed.
  params.cArgs = 1;
  params.rgvarg = &args[1];
  EXPECT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_ADD, IID_NULL, 0x400, DISPATCH_METHOD, &params, nullptr,
                             nullptr, nullptr),
            DISP_E_BADPARAMCOUNT);

  // Scale(&value): the answer lands in the caller's variant.
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = 21;
  VARIANT byref;
  byref.vt = VT_BYREF | VT_VARIANT;
  byref.pvarVal = &value;
  DISPPARAMS one{&byref, nullptr, 1, 0};
  ASSERT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_SCALE, IID_NULL, 0x400, DISPATCH_METHOD, &one, nullptr,
                             nullptr, nullptr),
            S_OK);
  EXPECT_EQ(value.lVal, 42);

  // A failing member becomes an exception when the caller asks for one.
  value.vt = VT_R8;
  EXCEPINFO excep{};
  EXPECT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_SCALE, IID_NULL, 0x400, DISPATCH_METHOD, &one, nullptr,
                             &excep, nullptr),
            DISP_E_EXCEPTION);
  EXPECT_EQ(excep.scode, E_INVALIDARG);
  EXPECT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_SCALE, IID_NULL, 0x400, DISPATCH_METHOD, &one, nullptr,
                             nullptr, nullptr),
            E_INVALIDARG);

  // The Name property comes from the plug-in's own string table.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  Arg text;
  // A caller may combine the get and method flags, as script hosts do, and one match is enough. A
  // put finds no entry, because the table holds Name as a get only.
  ASSERT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_NAME, IID_NULL, 0x400, DISPATCH_PROPERTYGET | DISPATCH_METHOD,
                             &none, &text.v, nullptr, nullptr),
            S_OK);
  ASSERT_EQ(text.v.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(text.v.bstrVal), u"Test widget module");
  EXPECT_EQ(dispatch->Invoke(DISPID_TESTWIDGET_NAME, IID_NULL, 0x400, DISPATCH_PROPERTYPUT, &none, nullptr,
                             nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(dispatch->Invoke(77, IID_NULL, 0x400, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
}

TEST(Plugin, ModuleCarriesItsStringsAndVersion) {
  ASSERT_TRUE(NewWidget());  // loads the module
  // Every binary of the build lands in one folder, this program's own.
  const auto plugin = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "com_test_plugin.so";
  // RTLD_NOLOAD loads nothing and answers a handle only if the library is already in memory. So
  // the module must still be loaded after the temporary widget is gone. The handle counts as a
  // reference, which dlclose gives back at the end.
  void* handle = dlopen(plugin.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_TRUE(handle);
  auto module = static_cast<HINSTANCE>(handle);
  OLECHAR buf[64];
  EXPECT_EQ(LoadStringW(module, IDS_TESTWIDGET_NAME, buf, 64), 18);
  EXPECT_EQ(std::u16string(buf), u"Test widget module");
  auto version = kelo::com::GetModuleVersion(module);
  ASSERT_TRUE(version);
  // One number checks all four parts: 1 * 1000 + 2 * 100 + 3 * 10 + 4 = 1234.
  EXPECT_EQ(version->major * 1000 + version->minor * 100 + version->build * 10 + version->revision, 1234);
  // Each module reads its own table: the same id in this program is another text or none.
  LoadStringW(nullptr, IDS_TESTWIDGET_NAME, buf, 64);
  // The buffer still held the plug-in's text before this load, so the check also needs the call to
  // overwrite it when the id is missing.
  EXPECT_NE(std::u16string(buf), u"Test widget module");
  dlclose(handle);
}

}  // namespace
