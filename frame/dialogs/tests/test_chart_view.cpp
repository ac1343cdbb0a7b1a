// A chart view control for the window tests, under the chart view's class
// id, registered only into the registry of the test that wants a chart. It
// answers through its dispatch what the record sheet calls: SetStorage,
// GetChartSettings (writes "layout" into the stream), SetOperation,
// GetOperation and Command; Calls answers what it was asked, one call a
// line ("SetStorage 1", "Command 3").
#include <wx/stattext.h>

#include <string>

#include "platform/contracts/component_categories.h"
#include "platform/contracts/class_identity.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "frame/dialogs/tests/hosted_control.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/module.h"

namespace {

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::dialogs::test::HostedControl;
using kelo::corelib::CKeloStream;

// Answers the dispatch calls a chart view gets and keeps a log of them, so that a test can read
// afterwards what was asked. A call reaches the table in DispatchMembers, whose lambda acts on the
// object and, except for GetOperation and Calls, adds a line to calls_. The interface adds no
// methods of its own to IDispatch, so the table is the way in. The class table at the end ties the
// class id to the function that creates the control.
struct ITestChartView : IDispatch {
  KELO_IID(0x712A0CBF, 0xD7D7, 0x4F59, 0x8C, 0xD2, 0xF3, 0x4F, 0x70, 0x4A, 0x68, 0xD1);
  using Base = IDispatch;
};

class CComTestChartView : public ComObject<kelo::com::DispatchImpl<CComTestChartView, ITestChartView>,
                                           HostedControl<CComTestChartView>> {
 public:
  static std::span<const DispatchMember<CComTestChartView>> DispatchMembers() {
    // The table is static because the returned span only points at it and is used after this
    // function has ended.
    static const DispatchMember<CComTestChartView> members[] = {
        {u"SetStorage", 1, DISPATCH_METHOD, {VT_DISPATCH, VT_BOOL},
         [](CComTestChartView& view, DispatchCall& call) {
           // Only the presence of a storage is logged, 1 or 0; the flag in the second argument is
           // left out.
           view.Log("SetStorage " + std::string(call[0].pdispVal ? "1" : "0"));
           return S_OK;
         }},
        {u"GetChartSettings", 2, DISPATCH_METHOD, {VT_DISPATCH},
         [](CComTestChartView& view, DispatchCall& call) {
           CKeloStream stream(call[0].pdispVal);
           view.Log("GetChartSettings");
           // The call is logged before the stream is tried, so one that fails with E_FAIL still
           // shows in Calls. Six bytes are written, without a terminating zero.
           return stream.IsValid() && stream.Write("layout", 6) ? S_OK : E_FAIL;
         }},
        {u"SetOperation", 3, DISPATCH_METHOD, {VT_I4, VT_BOOL},
         [](CComTestChartView& view, DispatchCall& call) {
           view.operation_ = call[0].lVal;
           view.Log("SetOperation " + std::to_string(call[0].lVal));
           return S_OK;
         }},
        {u"GetOperation", 4, DISPATCH_METHOD, {},
         [](CComTestChartView& view, DispatchCall& call) {
           call.result->vt = VT_I4;
           call.result->lVal = view.operation_;
           return S_OK;
         }},
        {u"Command", 5, DISPATCH_METHOD, {VT_I4},
         [](CComTestChartView& view, DispatchCall& call) {
           view.Log("Command " + std::to_string(call[0].lVal));
           return S_OK;
         }},
        {u"Calls", 6, DISPATCH_METHOD, {},
         [](CComTestChartView& view, DispatchCall& call) {
           call.result->vt = VT_BSTR;
           // Detach hands the string to the caller, who frees it; otherwise the temporary would
           // free it at the end of this statement.
           call.result->bstrVal = CComBSTR(view.calls_.c_str()).Detach();
           return S_OK;
         }},
    };
    return members;
  }
  wxWindow* MakeContent(wxWindow* parent) { return new wxStaticText(parent, 4713, "chart"); }
  // Nothing to forget here, as the object keeps no pointer to its window.
  void OnWindowGone() {}

 private:
  void Log(const std::string& call) { calls_ += call + "\n"; }

  std::string calls_;
  long operation_ = 1;
};

inline constexpr CLSID CLSID_TestChartView = {0x706EC8E0, 0x33D4, 0x4E1A, {0x81, 0x1B, 0x35, 0x72, 0x66, 0x00, 0xAC, 0x18}};
// The class table holds a pointer to this array, not a copy, so it has to stay at namespace scope.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = CLSID_TestChartView,
     .prog_id = "Quorvane.Kelo.Gui.View.Chart.1",
     .version_independent_prog_id = "Quorvane.Kelo.Gui.View.Chart",
     .description = "Chart view of the window tests",
     .threading_model = "Both",
     .categories = kCategories,
     .category_count = std::size(kCategories),
     .type_library = nullptr,
     .create = kelo::com::CreateComponent<CComTestChartView>},
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
