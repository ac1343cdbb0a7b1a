// The calendar view control under a virtual display, over a data-stock
// engine of the test whose table "Calendar" answers queries from a few
// rows: created by ProgID and class id as the registered module, bound,
// reloaded on the engine's changes, and raising OnDoubleClick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "platform/contracts/view_ids.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"
#include "views/calendar/control/calendar_binding.h"
#include "views/calendar/control/calendar_view.h"
#include "views/calendar/model/tests/calendar_fixture.h"

using kelo::exports::IID_IPropertyNotifySink;
using kelo::exports::IPropertyNotifySink;

namespace kelo::calendar {

using kelo::data_stock::DIID__IEngineDataStockEvents;
using kelo::data_stock::DISPID_DATA_STOCK_EVENTS_ON_CHANGED;
using kelo::data_stock::IDataStockRows;
using kelo::data_stock::IDataStockTable;
using kelo::data_stock::IEngineDataStock;
using kelo::data_stock::kDataStockCalendarTable;
using kelo::views::DIID__IGuiCalendarViewEvents;
using kelo::views::DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK;
using kelo::views::DISPID_STOCK_BORDERVISIBLE;
using kelo::views::DISPID_STOCK_TABSTOP;
using kelo::views::IGuiCalendarView;
using kelo::corelib::MakeManaged;

namespace {

using kelo::ui::testing::WaitUntil;
using testing::At;

// IDispatch without type information or names.
template <class I, class... More>
class CStub : public ComObject<I, More...> {
 public:
  // The comma stores 0 before S_OK is returned; a null `count` is refused without being written
  // to.
  HRESULT GetTypeInfoCount(UINT* count) override { return count ? (*count = 0, S_OK) : E_POINTER; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Each name is unknown, so a caller has to come by interface or by DISPID.
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  // The default refuses each member; CEvents overrides it to receive events.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

// A row of "Calendar" of `cells` elements.
CComVariant Row(std::vector<CComVariant> cells) {
  // A zero-based vector, so the loop's `i` serves as index for both sides. SafeArrayPutElement
  // copies each element, so `cells` may go when the function returns.
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(cells.size()));
  for (LONG i = 0; i < static_cast<LONG>(cells.size()); ++i) SafeArrayPutElement(array, &i, &cells[i]);
  CComVariant row;
  // Setting the type and the pointer by hand gives the array to `row`, and clearing the variant
  // destroys it. Nothing may destroy `array` separately.
  row.vt = VT_ARRAY | VT_VARIANT;
  row.parray = array;
  return row;
}

CComVariant Text(const char* text) { return CComVariant(CComBSTR(text)); }
// The year is fixed at 2013. The cell carries the date as a plain number, which CTable::Query
// reads back through dblVal.
CComVariant Date(int month, int day, int hour) { return CComVariant(At(2013, month, day, hour)->GetValue()); }
// The order of the cells is a contract: path, kind, begin, end, caption. CTable::Query takes begin
// and end from elements 2 and 3. Both dates are in March, so (2, 20, 23, 21, 1) after the path
// means kind 2, from 23:00 on the 20th to 01:00 on the 21st.
CComVariant Row(const char* path, ULONG kind, int day, int hour, int end_day, int end_hour, const char* caption) {
  return Row({Text(path), CComVariant(kind, VT_UI4), Date(3, day, hour), Date(3, end_day, end_hour), Text(caption)});
}

// A forward cursor over its own copy of the matching rows, so later changes to the table's rows
// don't disturb a reader.
class CRows : public CStub<IDataStockRows> {
 public:
  explicit CRows(std::vector<CComVariant> rows) : rows_(std::move(rows)) {}
  HRESULT GetFirst(VARIANT* row) override {
    // Rewinding here lets a reader start over at any time, and makes GetFirst on an empty set fail
    // just as GetNext does at the end.
    next_ = 0;
    return GetNext(row);
  }
  HRESULT GetNext(VARIANT* row) override {
    // The end of the rows is told by E_FAIL, with `row` left untouched.
    if (next_ >= rows_.size()) return E_FAIL;
    // VariantCopy duplicates the array, so the reader owns what it gets and the kept row stays
    // whole.
    return VariantCopy(row, &rows_[next_++]);
  }

 private:
  std::vector<CComVariant> rows_;
  std::size_t next_ = 0;
};

// Answers the rows that overlap the range the clause names, as a store
// would: "[Begin] <= end AND [End] >= start".
class CTable : public CStub<IDataStockTable> {
 public:
  HRESULT Query(VARIANT clause, VARIANT* answer) override {
    // The clause is recorded before anything can fail, so the tests count failed queries too. A
    // clause that isn't a string is kept as an empty one and then fails the scan below.
    clauses.push_back(clause.vt == VT_BSTR ? text::FromUtf16(clause.bstrVal) : std::string());
    if (fail) return E_FAIL;
    double end = 0;
    double start = 0;
    // Both numbers must be read for the scan to return 2. Whatever follows the second one, such as
    // an ORDER BY, is not looked at, so the rows come back in the order the test gave them.
    if (std::sscanf(clauses.back().c_str(), "WHERE [Begin] <= %lf AND [End] >= %lf", &end, &start) != 2) return E_FAIL;
    std::vector<CComVariant> matching;
    for (const CComVariant& row : rows) {
      // Elements 2 and 3 are begin and end, as Row lays them out.
      LONG begin_at = 2;
      LONG end_at = 3;
      CComVariant begin_cell;
      CComVariant end_cell;
      SafeArrayGetElement(row.parray, &begin_at, &begin_cell);
      SafeArrayGetElement(row.parray, &end_at, &end_cell);
      // Touching counts as overlap at both ends. An entry from the 20th at 23:00 to the 21st at
      // 01:00 therefore matches a range on either day.
      if (begin_cell.dblVal <= end && end_cell.dblVal >= start) matching.push_back(row);
    }
    CComPtr<CRows> found = MakeComObject<CRows>(std::move(matching));
    answer->vt = VT_DISPATCH;
    // Detach passes the one reference on to the answer, and clearing the answer releases it.
    answer->pdispVal = found.Detach();
    return S_OK;
  }

  std::vector<CComVariant> rows;
  // One element per Query call, in call order. Its size serves the tests as a counter of loads.
  std::vector<std::string> clauses;
  // Makes each later query fail after its clause has been recorded.
  bool fail = false;
};

// An engine that has just enough behaviour for the control to bind: it hands out one table and
// raises the change event. The other members either succeed without effect or report E_NOTIMPL.
class CStock : public CStub<IEngineDataStock, kelo::com::ConnectionPointContainerImpl> {
 public:
  // The container finds only points added to it, so without this the control could not subscribe
  // to changes.
  CStock() { AddConnectionPoint(&events_); }
  HRESULT put_LocaleID(ULONG) override { return S_OK; }
  HRESULT get_LocaleID(ULONG*) override { return E_NOTIMPL; }
  HRESULT SetNoticeObject(IDispatch*) override { return S_OK; }
  HRESULT BootUp() override { return S_OK; }
  HRESULT ShutDown() override { return S_OK; }
  HRESULT Maintenance() override { return E_NOTIMPL; }
  HRESULT CheckUp(VARIANT*) override { return E_NOTIMPL; }
  HRESULT Open(VARIANT) override { return S_OK; }
  HRESULT Reserved1() override { return E_NOTIMPL; }
  HRESULT Record(VARIANT) override { return S_OK; }
  HRESULT Reserved2() override { return E_NOTIMPL; }
  HRESULT GetTable(VARIANT name, VARIANT, VARIANT* answer) override {
    // A name that isn't a string is refused before bstrVal is read.
    if (name.vt != VT_BSTR || text::FromUtf16(name.bstrVal) != kDataStockCalendarTable) return E_INVALIDARG;
    answer->vt = VT_DISPATCH;
    answer->pdispVal = table->GetUnknown() ? static_cast<IDispatch*>(table.Get()) : nullptr;
    // The answer needs a reference of its own, since the stock keeps the one in `table`.
    answer->pdispVal->AddRef();
    return S_OK;
  }
  // Calls the sinks directly, so whatever they do in the handler has happened when this returns.
  // The tests rely on that to tell posted work from work done in the event.
  void FireChanged() {
    CComVariant none[2];
    // Two empty positional arguments and no named ones.
    DISPPARAMS arguments{none, nullptr, 2, 0};
    events_.FireInvoke(DISPID_DATA_STOCK_EVENTS_ON_CHANGED, &arguments);
  }
  bool HasSinks() const { return events_.HasSinks(); }

  // Public, so that a test can fill rows before binding and read the clauses afterwards.
  CComPtr<CTable> table = MakeComObject<CTable>();

 private:
  kelo::com::ConnectionPoint events_{this, DIID__IEngineDataStockEvents};
};

// The variant takes its own reference, so the caller's pointer stays valid after the variant is
// cleared. A null object gives a VT_DISPATCH that holds null.
CComVariant AsVariant(IDispatch* object) {
  CComVariant value;
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  if (object) object->AddRef();
  return value;
}

// Keeps the paths OnDoubleClick hands on.
class CEvents : public CStub<IDispatch> {
 public:
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override {
    // The event counts only with exactly one string argument; one of another shape leaves `paths`
    // empty and so fails the test that expects a path.
    if (id == DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK && arguments && arguments->cArgs == 1 &&
        arguments->rgvarg[0].vt == VT_BSTR) {
      paths.push_back(text::FromUtf16(arguments->rgvarg[0].bstrVal));
    }
    return S_OK;
  }
  std::vector<std::string> paths;

 protected:
  // The event interface is a dispinterface, called through Invoke, so the sink's IDispatch can
  // stand for it. Advise asks a sink for the point's own interface and would refuse one that knew
  // only IDispatch.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IGuiCalendarViewEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

class CalendarView : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "calendar view");
    frame_->SetClientSize(900, 500);
    control_ = MakeComObject<CComGuiCalendarView>();
  }
  void TearDown() override {
    // Unbinds first, while the window still exists, so that a test's engine is let go before the
    // frame takes its children down.
    control_->SetStorage(CComVariant());
    frame_->Destroy();
  }
  // An ASSERT in here leaves this helper only, and the calling test goes on. The wait is for the
  // first refresh, which comes from the event loop and not from CreateControlWindow itself.
  void MakeWindow() {
    wxWindow* window = nullptr;
    ASSERT_EQ(control_->CreateControlWindow(frame_, 100, &window), S_OK);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return control_->GetRefreshCount() > 0; }));
  }
  // Shows one day of March 2013 and waits for what is loaded.
  void ShowDay(int day) {
    CCalendar& calendar = *control_->GetHost()->GetCalendar();
    // The same day as start and end makes a range of one day. Callers read Captions straight
    // afterwards, so they count on the query having run within SetRange.
    calendar.SetRange(At(2013, 3, day).Get(), At(2013, 3, day).Get());
  }
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& item : *control_->GetHost()->GetCalendar()->GetItems()) captions.push_back(item->GetCaption());
    // Sorted, so the expectations don't depend on the order in which the entries were loaded.
    std::sort(captions.begin(), captions.end());
    return captions;
  }

  wxFrame* frame_ = nullptr;
  CComPtr<CComGuiCalendarView> control_;
};

// The same calls are made on a bare control and on a hosted one: without a window they fail with
// E_FAIL, and once a host has made the window they succeed.
TEST_F(CalendarView, TheRegisteredModuleMakesTheControlByProgIdAndClassId) {
  CLSID clsid{};
  ASSERT_EQ(CLSIDFromProgID(u"Quorvane.Kelo.Gui.View.Calendar", &clsid), S_OK);
  EXPECT_EQ(clsid, kelo::views::CLSID_ComGuiCalendarView);
  CComPtr<IGuiCalendarView> view;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IGuiCalendarView::kIid,
                             reinterpret_cast<void**>(&view)),
            S_OK);
  // Starts at 7, so that the 0 expected further down must have been written by the control.
  ULONG operation = 7;
  // A null pointer is told apart from the missing window: the argument is checked first.
  EXPECT_EQ(view->GetOperation(nullptr), E_INVALIDARG);
  EXPECT_EQ(view->GetOperation(&operation), E_FAIL);
  EXPECT_EQ(view->SetOperation(1, TRUE), E_FAIL);
  EXPECT_EQ(view->Command(1), E_FAIL);
  kelo::ui::CViewControlHost host;
  ASSERT_EQ(host.Create("{1343BB2C-93A8-43B8-99C7-8043E42C412B}", frame_, 100), S_OK);
  CComPtr<IGuiCalendarView> hosted;
  // The result isn't looked at, as the pointer stays null on failure and the next line asserts on
  // it.
  host.GetControl()->QueryInterface(IGuiCalendarView::kIid, reinterpret_cast<void**>(&hosted));
  ASSERT_TRUE(hosted);
  EXPECT_EQ(hosted->GetOperation(&operation), S_OK);
  EXPECT_EQ(operation, 0u);
  EXPECT_EQ(hosted->SetOperation(1, TRUE), S_OK);
  EXPECT_EQ(hosted->Command(1), S_OK);
}

// SetStorage with an empty variant reports E_FAIL, yet with a window it still refreshes the
// calendar. Callers can't take the failure to mean that nothing happened.
TEST_F(CalendarView, WithoutAnEngineTheCalendarGetsItsHandlerAndNoData) {
  EXPECT_EQ(control_->SetStorage(CComVariant()), E_FAIL);
  MakeWindow();
  // Taken before the call, so the wait below sees exactly one more refresh, whether it runs at
  // once or is posted.
  const unsigned refreshes = control_->GetRefreshCount();
  EXPECT_EQ(control_->SetStorage(CComVariant()), E_FAIL);
  ASSERT_TRUE(WaitUntil([&] { return control_->GetRefreshCount() == refreshes + 1; }));
  EXPECT_TRUE(control_->GetHost()->GetCalendar()->GetEventHandler());
  EXPECT_FALSE(control_->GetHost()->GetDataEngine());
  // The border is read when the window is made.
  BOOL border = 0;
  EXPECT_EQ(control_->put_BorderVisible(TRUE), S_OK);
  EXPECT_EQ(control_->get_BorderVisible(&border), S_OK);
  // TRUE goes in as 1 and comes back as -1, the automation form of true. Comparing the result with
  // TRUE would fail.
  EXPECT_EQ(border, -1);
  // The property was set after MakeWindow, so the window made earlier keeps its borderless style.
  EXPECT_EQ(control_->GetControlWindow()->GetWindowStyle() & wxBORDER_SIMPLE, 0);
}

// A container's property sink that refuses the properties it is told to.
class CPropertySink : public ComObject<IPropertyNotifySink> {
 public:
  explicit CPropertySink(DISPID refused) : refused_(refused) {}
  HRESULT OnChanged(DISPID id) override {
    changed.push_back(id);
    return S_OK;
  }
  // S_FALSE is the veto for the one property given to the constructor; the others may change.
  HRESULT OnRequestEdit(DISPID id) override { return id == refused_ ? S_FALSE : S_OK; }
  std::vector<DISPID> changed;

 private:
  DISPID refused_;
};

// TabStop is refused and BorderVisible allowed, so one test covers both answers of the sink.
TEST_F(CalendarView, StockPropertiesChangeOnlyWithTheContainersLeave) {
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(control_->FindConnectionPoint(IID_IPropertyNotifySink, &point), S_OK);
  auto sink = MakeComObject<CPropertySink>(DISPID_STOCK_TABSTOP);
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(sink->GetUnknown(), &cookie), S_OK);
  // Starts at 7, a value neither property returns, so a getter that wrote nothing would show.
  BOOL value = 7;
  // The refusal reaches the caller as S_FALSE. That is still a success code, so SUCCEEDED alone
  // would not notice it.
  EXPECT_EQ(control_->put_TabStop(TRUE), S_FALSE);
  EXPECT_EQ(control_->get_TabStop(&value), S_OK);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(control_->put_BorderVisible(TRUE), S_OK);
  EXPECT_EQ(control_->get_BorderVisible(&value), S_OK);
  EXPECT_EQ(value, -1);
  // Only the change that went through is announced; the refused one leaves no notification.
  EXPECT_EQ(sink->changed, (std::vector<DISPID>{DISPID_STOCK_BORDERVISIBLE}));
  point->Unadvise(cookie);
}

// Entry a lies within the 20th, b runs over midnight into the 21st, and c lies on the 22nd, a day
// that is never shown. Kind 1 adds "Aufzeichnung" to the caption and kind 2 adds "Freigabe".
TEST_F(CalendarView, BoundEntriesOverlapTheRangeAndReloadOnEachChange) {
  auto stock = MakeComObject<CStock>();
  stock->table->rows = {Row("/records/a.vsf", 1, 20, 8, 20, 9, "Autoclave 1: "),
                        Row("/records/b.vsf", 2, 20, 23, 21, 1, "Autoclave 2: "),
                        Row("/records/c.vsf", 1, 22, 8, 22, 9, "elsewhere")};
  MakeWindow();
  ASSERT_EQ(control_->SetStorage(AsVariant(stock.Get())), S_OK);
  EXPECT_TRUE(stock->HasSinks());
  // Waits out the load that binding sets off, so it can't mix with the ones ShowDay causes.
  ASSERT_TRUE(WaitUntil([&] { return !stock->table->clauses.empty(); }));  // today
  ShowDay(20);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Autoclave 1: Aufzeichnung", "Autoclave 2: Freigabe"}));
  ShowDay(21);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Autoclave 2: Freigabe"}));
  // A reference into the vector, good only until the next query: push_back may move the strings.
  const std::string& clause = stock->table->clauses.back();
  // Position 0 means that the clause begins with this text, the form that CTable's scan needs.
  EXPECT_EQ(clause.find("WHERE [Begin] <= "), 0u) << clause;
  EXPECT_NE(clause.find(" ORDER BY [Begin] DESC"), std::string::npos) << clause;

  const std::size_t queries = stock->table->clauses.size();
  stock->FireChanged();
  stock->FireChanged();
  EXPECT_EQ(stock->table->clauses.size(), queries);  // posted, not run in the event
  // Two changes give two loads: they are not merged into one.
  ASSERT_TRUE(WaitUntil([&] { return stock->table->clauses.size() == queries + 2; }));
  // A reload asks for the range on show, so both clauses are the same text.
  EXPECT_EQ(stock->table->clauses[queries], stock->table->clauses[queries + 1]);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Autoclave 2: Freigabe"}));

  // Unbound, the engine's changes no longer reach the control.
  EXPECT_EQ(control_->SetStorage(CComVariant()), E_FAIL);
  EXPECT_FALSE(stock->HasSinks());
  stock->table->fail = true;
  ShowDay(20);
  EXPECT_TRUE(Captions().empty());
}

TEST_F(CalendarView, AChangeThatComesAfterTheWindowWentIsDropped) {
  auto stock = MakeComObject<CStock>();
  MakeWindow();
  ASSERT_EQ(control_->SetStorage(AsVariant(stock.Get())), S_OK);
  // Waits until the engine is in place, so the count taken next doesn't miss a refresh still on
  // its way from binding.
  ASSERT_TRUE(WaitUntil([&] { return control_->GetHost()->GetDataEngine(); }));
  const unsigned refreshes = control_->GetRefreshCount();
  // This change is posted while the window lives, and the window goes before the event loop can
  // deliver it. The second change below arrives with no window at all. Neither may raise the
  // refresh count.
  stock->FireChanged();
  control_->GetControlWindow()->Destroy();
  // The control has to forget its window at once, as a stale pointer would be used by the next
  // change.
  EXPECT_EQ(control_->GetControlWindow(), nullptr);
  stock->FireChanged();
  kelo::ui::testing::Settle();
  EXPECT_EQ(control_->GetRefreshCount(), refreshes);
  EXPECT_EQ(control_->Command(1), E_FAIL);
}

// The path travels from the row through the entry to the event: a double click on the middle of
// the entry must raise OnDoubleClick with the row's first cell.
TEST_F(CalendarView, ADoubleClickedEntryRaisesOnDoubleClickWithItsPath) {
  auto stock = MakeComObject<CStock>();
  stock->table->rows = {Row("/records/a.vsf", 1, 20, 8, 20, 11, "cycle")};
  MakeWindow();
  ASSERT_EQ(control_->SetStorage(AsVariant(stock.Get())), S_OK);
  CComPtr<IConnectionPoint> point;
  // The control's own event point, apart from the property sink's, and CEvents answers to this id.
  ASSERT_EQ(control_->FindConnectionPoint(DIID__IGuiCalendarViewEvents, &point), S_OK);
  auto events = MakeComObject<CEvents>();
  DWORD cookie = 0;
  ASSERT_EQ(point->Advise(events->GetUnknown(), &cookie), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return control_->GetHost()->GetDataEngine(); }));
  ShowDay(20);
  CCalendar& calendar = *control_->GetHost()->GetCalendar();
  calendar.SetScrollPosition(-8);
  ASSERT_EQ(calendar.GetItems()->GetCount(), 1);
  const auto& bounds = calendar.GetItems()->GetAt(0)->GetBounds();
  // An entry has bounds only once it has been laid out, and the click below is reckoned from them.
  ASSERT_TRUE(bounds);
  const CCalendarEventArgMouse click(
      MakeManaged<CCalendarPoint>(bounds->GetX() + bounds->GetWidth() / 2, bounds->GetY() + bounds->GetHeight() / 2));
  // Down, up and double click are sent in the order a real double click brings them.
  calendar.OnMouseDown(click);
  calendar.OnMouseUp(click);
  calendar.OnMouseDoubleClick(click);
  EXPECT_EQ(events->paths, (std::vector<std::string>{"/records/a.vsf"}));
  EXPECT_TRUE(kelo::ui::testing::Screenshot(frame_, "calendar_view_entry"));
  point->Unadvise(cookie);
}

TEST_F(CalendarView, ClickingADaysHeaderInTheMonthGridShowsThatDayAlone) {
  auto stock = MakeComObject<CStock>();
  MakeWindow();
  ASSERT_EQ(control_->SetStorage(AsVariant(stock.Get())), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return control_->GetHost()->GetDataEngine(); }));
  CCalendar& calendar = *control_->GetHost()->GetCalendar();
  // From Sunday 3 March to Saturday 6 April: 35 days, five whole weeks, which puts the calendar in
  // the month grid. The 2nd of April is in the last week, so the click also crosses into another
  // month.
  calendar.SetRange(At(2013, 3, 3).Get(), At(2013, 4, 6).Get());
  ASSERT_EQ(calendar.GetMode(), CCalendar::kMonthGrid);
  const auto header = calendar.FindDay(At(2013, 4, 2).Get())->GetHeaderBounds();
  ASSERT_TRUE(header);
  const CCalendarEventArgMouse click(MakeManaged<CCalendarPoint>(header->GetX() + 5, header->GetY() + 3));
  // Counted before the click, so the last line can require that the change of range costs exactly
  // one query.
  const std::size_t queries = stock->table->clauses.size();
  calendar.OnMouseDown(click);
  calendar.OnMouseUp(click);
  CCalendarViewMonth& navigator = *control_->GetHost()->GetNavigator();
  // The navigator has moved to April by the time the mouse is up, whereas the calendar's own range
  // is waited for below.
  EXPECT_EQ(navigator.GetMonths().front()->GetDate()->GetMonth(), 4);
  ASSERT_TRUE(WaitUntil([&] { return calendar.GetDays()->GetCount() == 1; }));
  EXPECT_TRUE(calendar.GetStartDate()->IsSameDay(*At(2013, 4, 2)));
  EXPECT_EQ(stock->table->clauses.size(), queries + 1);
}

TEST(CalendarBinding, RowsBecomeEntriesByTheirShapeAndKind) {
  testing::CalendarFixture fixture;
  // A number where the caption belongs. Such a row still becomes an entry, captioned with its
  // kind's text alone.
  const CComVariant no_text(42u, VT_UI4);
  CComVariant as_date = Date(3, 20, 8);
  // Only the type tag changes and the number stays. The row is refused for its cell's type, not
  // for its value.
  as_date.vt = VT_DATE;
  const struct {
    const char* what;
    CComVariant row;
    const char* caption;  // null: no entry
    Argb colour;
  } cases[] = {
      {"recording", Row("/r/a.vsf", 1, 20, 8, 20, 9, "A: "), "A: Aufzeichnung", 0xFF0000FF},
      {"release", Row("/r/b.vsf", 2, 20, 8, 20, 9, "B: "), "B: Freigabe", 0xFF00FF00},
      {"another kind", Row("/r/c.vsf", 3, 20, 8, 20, 9, "C"), "C", 0xFFFF0000},
      {"no text", Row({Text("/r/d.vsf"), CComVariant(1u, VT_UI4), Date(3, 20, 8), Date(3, 20, 9), no_text}),
       "Aufzeichnung", 0xFF0000FF},
      {"four elements", Row({Text("/r/e.vsf"), CComVariant(1u, VT_UI4), Date(3, 20, 8), Date(3, 20, 9)}), nullptr, 0},
      {"begin as a date", Row({Text("/r/f.vsf"), CComVariant(1u, VT_UI4), as_date, Date(3, 20, 9), Text("F")}),
       nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto item = CCalendarDataEngineKelo::ItemOf(*fixture.calendar, c.row);
    // `caption` doubles as the expectation that there is an entry at all: null for the rows that
    // are refused.
    ASSERT_EQ(static_cast<bool>(item), c.caption != nullptr);
    if (!item) continue;
    EXPECT_EQ(item->GetCaption(), c.caption);
    EXPECT_EQ(item->GetColors().Get(CCalendarItem::Color::kBackground), c.colour);
    EXPECT_EQ(item->GetColors().Get(CCalendarItem::Color::kText), 0xFF000000u);
  }
  // Rows alike are still two entries.
  const auto first = CCalendarDataEngineKelo::ItemOf(*fixture.calendar, cases[0].row);
  const auto second = CCalendarDataEngineKelo::ItemOf(*fixture.calendar, cases[0].row);
  // Both entries come from the same row, so the key can't be derived from the row's contents.
  EXPECT_FALSE(first->IsSameKey(second.Get()));
}

}  // namespace
}  // namespace kelo::calendar
