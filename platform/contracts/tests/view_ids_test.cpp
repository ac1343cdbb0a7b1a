// The view controls as the frame and the exports find them.
#include <gtest/gtest.h>

#include "platform/contracts/script_interfaces.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "platform/com/connection_point.h"

namespace kelo::ids_test {

using kelo::scripts::DIID__IScriptHostEvents;
using kelo::scripts::IGuiScriptListView;
using kelo::scripts::IGuiScriptView;
using kelo::scripts::IScriptHost;
using kelo::views::DIID__IGuiCalendarViewEvents;
using kelo::views::DIID__IGuiDeviceViewEvents;
using kelo::views::DIID__IGuiPropertyViewEvents;

namespace {

// Pins the identities of the view controls and of the file list's option pages, and the ids by
// which the script controls are reached. Each class test hands ExpectRegistered one braced entry,
// in the order identity row, class id, ProgID, class text, type library, categories, faces and
// event interfaces. Where the header constant of an event interface is used here, a second check
// compares it with the same literal, so that the registered class and the constant cannot drift
// apart. The script controls get only the comparison of ids with their texts.
constexpr const char* kChartViewEvents = "{6D03EFB3-2191-432D-B586-28682F8B9398}";

TEST(ViewIds, ChartViewClass) {
  // The only category expected is kComponent, as for the other views here. There is no category
  // list to compare against as there is for the transports, so a new view class is covered only
  // once it gets an entry of its own.
  ExpectRegistered({&views::kChartView, "{706EC8E0-33D4-4E1A-811B-35726600AC18}", "Quorvane.Kelo.Gui.View.Chart",
                    "Quorvane Kelo Gui Chart View Class", "{C43F135D-77BB-48A0-BAF4-B3A8329DB3FA}", {kComponent},
                    {Guid("{712A0CBF-D7D7-4F59-8CD2-F34F704A68D1}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {kChartViewEvents}});
}

TEST(ViewIds, CalendarViewClass) {
  ExpectRegistered({&views::kCalendarView, "{1343BB2C-93A8-43B8-99C7-8043E42C412B}", "Quorvane.Kelo.Gui.View.Calendar",
                    "Quorvane Kelo Gui Calendar View Class", "{B7015047-1851-4BCD-A9AF-9849DD3BE8CB}", {kComponent},
                    {Guid("{09E8E878-447E-4502-B103-4640BA1A43FD}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {"{ECCBE437-C8FF-4E9D-AD71-B655CD923353}"}});
  // The entry above checks the event id that the class offers, and this line checks the constant
  // that a listener would name. Both must change together, or a sink built on the constant would
  // ask for a connection point that the control does not have.
  EXPECT_EQ(Text(DIID__IGuiCalendarViewEvents), "{ECCBE437-C8FF-4E9D-AD71-B655CD923353}");
}

TEST(ViewIds, DeviceViewClass) {
  // Two interfaces of its own come before the standard ones, so a client may ask a new object for
  // either. Dropping one from the class fails here even if the class still registers correctly.
  ExpectRegistered({&views::kDeviceView, "{9DBAB2E0-1E6E-4117-B563-8A762C1B5B3B}", "Quorvane.Kelo.Gui.View.Device",
                    "Quorvane Kelo Gui Device View Class", "{BC520E9F-99D3-4FCC-AC80-439B60C51F13}", {kComponent},
                    {Guid("{21D58DA2-5EBD-4884-B08C-24EB0F3CE294}"), Guid("{FD5692C7-24B4-4E86-8082-D6374CD002AA}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {"{991B0C0F-9F4A-456F-B703-B301F839ADD6}"}});
  EXPECT_EQ(Text(DIID__IGuiDeviceViewEvents), "{991B0C0F-9F4A-456F-B703-B301F839ADD6}");
}

TEST(ViewIds, MessageViewClass) {
  // The one view here without events: its last list is empty and IID_IConnectionPointContainer is
  // not among its faces. The two go together, so giving this view an event interface means
  // extending both lists. The face 0000000C-0000-0000-C000-000000000046 is the standard IStream,
  // which lets a caller treat the view as a stream to write to.
  ExpectRegistered({&views::kMessageView, "{3C69373F-D1FE-4C56-94CE-433DD185FA05}", "Quorvane.Kelo.Gui.View.Message",
                    "Quorvane Kelo Gui Message View Class", "{2FD0811D-D58B-48AF-B803-7881CB5A4F3B}", {kComponent},
                    {Guid("{55CCC039-DFCE-4783-8E30-04144AB35DA3}"), Guid("{DFF1F136-C653-4B85-9D6A-17754D4CB731}"),
                     IID_IDispatch, Guid("{0000000C-0000-0000-C000-000000000046}"),
                     Guid("{5B181736-E32B-40E5-95CE-E5D43914346B}")},
                    {}});
}

TEST(ViewIds, ReportViewClass) {
  ExpectRegistered({&views::kReportView, "{6631DAAC-2132-4AF3-9F2C-CD1AB5AD8928}", "Quorvane.Kelo.Gui.View.Report",
                    "Quorvane Kelo Gui Report View Class", "{9A4C6D80-1E05-420D-9483-1F201D673763}", {kComponent},
                    {Guid("{165F44F3-4B06-40A2-A39C-144F9E5C41B4}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {"{3C69E2C4-AA16-498B-9442-442A150109E6}"}});
}

TEST(ViewIds, ProtocolViewClass) {
  // The event id is pinned only through the class entry, as for the chart, report and file list
  // views. A change of the id in the control therefore has to be made in this literal too.
  ExpectRegistered({&views::kProtocolView, "{C56721E4-7541-4AE3-B72D-F4C056A0FA60}",
                    "Quorvane.Kelo.Gui.View.Protocol", "Quorvane Kelo Gui Protocol View Class",
                    "{C53D66B6-FDF4-4580-BA9C-69C0A3DDE15E}", {kComponent},
                    {Guid("{F031ED0C-5766-4A64-B8E2-6CA4915B9A76}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {"{8141EF8B-0769-4C83-BDA4-FC0EDF80A4A6}"}});
}

TEST(ViewIds, PropertyViewClass) {
  // Like the device view, this one has two interfaces of its own, and its event id is checked a
  // second time through the header constant.
  ExpectRegistered({&views::kPropertyView, "{4384AB39-780C-4060-92BE-07066577B1BE}", "Quorvane.Kelo.Gui.View.Property",
                    "Quorvane Kelo Gui Property View Class", "{251A2AB4-0864-4648-96F0-D42729FD05EC}", {kComponent},
                    {Guid("{CBB52793-39FA-4D3D-AD92-5AFA8C983468}"), Guid("{2ACDA66E-3BBC-49C0-BC03-4A1E816BBD9B}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {"{EA43BDF6-704E-406F-AFD5-71B331B81594}"}});
  EXPECT_EQ(Text(DIID__IGuiPropertyViewEvents), "{EA43BDF6-704E-406F-AFD5-71B331B81594}");
}

TEST(ViewIds, FileListViewClass) {
  ExpectRegistered({&views::kFileListView, "{B2DDD00C-D282-4906-B07C-420E0FD5151F}", "Quorvane.Kelo.Gui.View.FileList",
                    "Quorvane Kelo Gui File List View Class", "{F4B88C50-16A5-4BD3-8893-6D28F827C744}", {kComponent},
                    {Guid("{0226EA75-18D0-472F-89EB-4F0902BC4589}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {"{15C746DF-FC3D-4BBB-901D-3905F78284A8}"}});
}

TEST(ViewIds, FileListOptionPageClasses) {
  // The three pages carry the same type library id as the file list view itself, F4B88C50, so a
  // change of that library's id touches four entries. Their class ids, faces and event interfaces
  // are their own, and their ProgIDs extend that of the view by one more part, as in
  // Quorvane.Kelo.Gui.View.FileList.Columns.
  ExpectRegistered({&views::kFileListColumns, "{F672DB9E-F06F-4505-B77F-C3A23EEB4311}",
                    "Quorvane.Kelo.Gui.View.FileList.Columns", "Quorvane Kelo Gui File List Columns Class",
                    "{F4B88C50-16A5-4BD3-8893-6D28F827C744}", {kComponent},
                    {Guid("{CA4AE796-AF6A-4C15-8E0D-F1EE59AADC80}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {"{54BB80A8-7A84-4A29-AD46-A63B44B46B7B}"}});
  ExpectRegistered({&views::kFileListSorting, "{79A2002F-BAA0-423F-B4E1-A14559A3DB87}",
                    "Quorvane.Kelo.Gui.View.FileList.Sorting", "Quorvane Kelo Gui File List Sorting Class",
                    "{F4B88C50-16A5-4BD3-8893-6D28F827C744}", {kComponent},
                    {Guid("{D0064AB7-BBFE-435E-9C43-BF3CA99C3E9F}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {"{0E25C41F-B931-4091-9E06-1DDBB883561D}"}});
  ExpectRegistered({&views::kFileListFilter, "{C75BAC8F-7E2C-463B-9578-8FD48FFAAD3D}",
                    "Quorvane.Kelo.Gui.View.FileList.Filter", "Quorvane Kelo Gui File List Filter Class",
                    "{F4B88C50-16A5-4BD3-8893-6D28F827C744}", {kComponent},
                    {Guid("{889DD966-ECCA-439C-AEBC-8463C3A190E3}"), IID_IDispatch, IID_IConnectionPointContainer},
                    {"{0CE17A3F-2CDB-422F-8D93-BE2C4B20121D}"}});
}

// The script controls are components of their own that this program does
// not register: a mistyped id finds no control or a face it does not have.
TEST(ViewIds, ScriptControlIds) {
  // The id member is a reference, so an entry must name a constant that outlives the table, as the
  // namespace constants and the kIid members do. A GUID built in place is not meant to go here.
  const struct {
    const GUID& id;
    const char* text;
  } kIds[] = {
      {views::CLSID_ComGuiScriptView, "{2A78DE7A-03B9-4320-AC0B-0DFEAA7023B2}"},
      {IGuiScriptView::kIid, "{EB1DE1FB-0AB2-4B62-A3E7-A7A55A20E480}"},
      {views::CLSID_ComGuiScriptListView, "{3B256451-0F05-4D42-9363-832D60ABB03D}"},
      {IGuiScriptListView::kIid, "{40A00CD7-3F58-4C1A-8458-5A66AFF0F7F5}"},
      {IScriptHost::kIid, "{135A6DC6-658D-4A20-B434-356F53784767}"},
      {DIID__IScriptHostEvents, "{A70EE37C-3238-4711-A4F6-98CA04DEB071}"},
  };
  // EXPECT_EQ does not stop the loop, so one run reports every id that differs. The expected text
  // is added to the message because all entries fail on this same line.
  for (const auto& id : kIds) EXPECT_EQ(Text(id.id), id.text) << id.text;
}

}  // namespace
}  // namespace kelo::ids_test
