// Identities of the view controls that the frame hosts by class id: their
// class ids, type libraries, ProgIDs and class texts, as each module
// registers them.
#pragma once

#include "platform/contracts/class_identity.h"
#include "platform/base/guid.h"

// clang-format off
namespace kelo::views {
// Gives the view controls their COM identities as compile-time constants, in two layers. The first
// block holds the raw ids; the second ties them into ClassIdentity records that add the ProgIDs
// and the class text. The records store addresses of the ids, not copies, so an id has to be
// declared before the record that points to it. Because the ids are inline constexpr, source files
// linked into one module share a single object, and so a single address, for each id. The three
// external controls have a class id and nothing more.
inline constexpr CLSID CLSID_ComGuiChartView     = {0x706EC8E0, 0x33D4, 0x4E1A, {0x81, 0x1B, 0x35, 0x72, 0x66, 0x00, 0xAC, 0x18}};
// COM and the registry match a library or a class by its exact value. Changing one digit here
// makes a different library, and registrations already written keep the former id.
inline constexpr GUID  LIBID_ViewChart           = {0xC43F135D, 0x77BB, 0x48A0, {0xBA, 0xF4, 0xB3, 0xA8, 0x32, 0x9D, 0xB3, 0xFA}};
inline constexpr CLSID CLSID_ComGuiDeviceView    = {0x9DBAB2E0, 0x1E6E, 0x4117, {0xB5, 0x63, 0x8A, 0x76, 0x2C, 0x1B, 0x5B, 0x3B}};
inline constexpr GUID  LIBID_ViewDevice          = {0xBC520E9F, 0x99D3, 0x4FCC, {0xAC, 0x80, 0x43, 0x9B, 0x60, 0xC5, 0x1F, 0x13}};
// The file list is split over four class ids, for the view itself and for its columns, sorting and
// filter. Each has its own record below, so each can be named by ProgID separately.
inline constexpr CLSID CLSID_ComGuiFileListView  = {0xB2DDD00C, 0xD282, 0x4906, {0xB0, 0x7C, 0x42, 0x0E, 0x0F, 0xD5, 0x15, 0x1F}};
inline constexpr CLSID CLSID_ComGuiFileListColumns = {0xF672DB9E, 0xF06F, 0x4505, {0xB7, 0x7F, 0xC3, 0xA2, 0x3E, 0xEB, 0x43, 0x11}};
inline constexpr CLSID CLSID_ComGuiFileListSorting = {0x79A2002F, 0xBAA0, 0x423F, {0xB4, 0xE1, 0xA1, 0x45, 0x59, 0xA3, 0xDB, 0x87}};
inline constexpr CLSID CLSID_ComGuiFileListFilter = {0xC75BAC8F, 0x7E2C, 0x463B, {0x95, 0x78, 0x8F, 0xD4, 0x8F, 0xFA, 0xAD, 0x3D}};
// Shared by four records: kFileListView, kFileListColumns, kFileListSorting and kFileListFilter.
// The other library ids here each belong to one record, so a change to this one reaches further.
inline constexpr GUID  LIBID_ViewFileList        = {0xF4B88C50, 0x16A5, 0x4BD3, {0x88, 0x93, 0x6D, 0x28, 0xF8, 0x27, 0xC7, 0x44}};
inline constexpr CLSID CLSID_ComGuiMessageView   = {0x3C69373F, 0xD1FE, 0x4C56, {0x94, 0xCE, 0x43, 0x3D, 0xD1, 0x85, 0xFA, 0x05}};
inline constexpr GUID  LIBID_ViewMessage         = {0x2FD0811D, 0xD58B, 0x48AF, {0xB8, 0x03, 0x78, 0x81, 0xCB, 0x5A, 0x4F, 0x3B}};
inline constexpr CLSID CLSID_ComGuiPropertyView  = {0x4384AB39, 0x780C, 0x4060, {0x92, 0xBE, 0x07, 0x06, 0x65, 0x77, 0xB1, 0xBE}};
inline constexpr GUID  LIBID_ViewProperty        = {0x251A2AB4, 0x0864, 0x4648, {0x96, 0xF0, 0xD4, 0x27, 0x29, 0xFD, 0x05, 0xEC}};
inline constexpr CLSID CLSID_ComGuiReportView    = {0x6631DAAC, 0x2132, 0x4AF3, {0x9F, 0x2C, 0xCD, 0x1A, 0xB5, 0xAD, 0x89, 0x28}};
inline constexpr GUID  LIBID_ViewReport          = {0x9A4C6D80, 0x1E05, 0x420D, {0x94, 0x83, 0x1F, 0x20, 0x1D, 0x67, 0x37, 0x63}};
inline constexpr CLSID CLSID_ComGuiProtocolView  = {0xC56721E4, 0x7541, 0x4AE3, {0xB7, 0x2D, 0xF4, 0xC0, 0x56, 0xA0, 0xFA, 0x60}};
inline constexpr GUID  LIBID_ViewProtocol        = {0xC53D66B6, 0xFDF4, 0x4580, {0xBA, 0x9C, 0x69, 0xC0, 0xA3, 0xDD, 0xE1, 0x5E}};
inline constexpr CLSID CLSID_ComGuiCalendarView  = {0x1343BB2C, 0x93A8, 0x43B8, {0x99, 0xC7, 0x80, 0x43, 0xE4, 0x2C, 0x41, 0x2B}};
inline constexpr GUID  LIBID_ViewCalendar        = {0xB7015047, 0x1851, 0x4BCD, {0xA9, 0xAF, 0x98, 0x49, 0xDD, 0x3B, 0xE8, 0xCB}};
// Controls that come from outside the system's own modules.
inline constexpr CLSID CLSID_ComGuiRawDataView   = {0x3CAE7F0E, 0x669B, 0x4C91, {0xB5, 0xB0, 0x4B, 0xA0, 0xAB, 0x06, 0xA4, 0xA4}};
// Like its two neighbours, this control has no LIBID and no ClassIdentity here, so code can refer
// to it by class id but finds no ProgID or class text for it in this header.
inline constexpr CLSID CLSID_ComGuiScriptListView = {0x3B256451, 0x0F05, 0x4D42, {0x93, 0x63, 0x83, 0x2D, 0x60, 0xAB, 0xB0, 0x3D}};
inline constexpr CLSID CLSID_ComGuiScriptView    = {0x2A78DE7A, 0x03B9, 0x4320, {0xAC, 0x0B, 0x0D, 0xFE, 0xAA, 0x70, 0x23, 0xB2}};
}  // namespace kelo::views
// clang-format on

namespace kelo::views {

// The initializers are positional: class id, ProgID with version, ProgID without version, class
// text, type library. The three texts are all string literals, so two of them swapped would still
// compile. The first ProgID is the second plus ".1", as in "View.Chart.1" and "View.Chart"; keep
// the two in step when either changes.
inline constexpr ClassIdentity kChartView = {&CLSID_ComGuiChartView, "Quorvane.Kelo.Gui.View.Chart.1",
                                             "Quorvane.Kelo.Gui.View.Chart", "Quorvane Kelo Gui Chart View Class",
                                             &LIBID_ViewChart};
inline constexpr ClassIdentity kDeviceView = {&CLSID_ComGuiDeviceView, "Quorvane.Kelo.Gui.View.Device.1",
                                              "Quorvane.Kelo.Gui.View.Device", "Quorvane Kelo Gui Device View Class",
                                              &LIBID_ViewDevice};
// Names the same type library as the three helper records that follow.
inline constexpr ClassIdentity kFileListView = {
    &CLSID_ComGuiFileListView, "Quorvane.Kelo.Gui.View.FileList.1", "Quorvane.Kelo.Gui.View.FileList",
    "Quorvane Kelo Gui File List View Class", &LIBID_ViewFileList};
// The ProgID extends that of the view by one more part, "FileList.Columns", and the version number
// stays last: "FileList.Columns.1". Sorting and Filter follow the same scheme.
inline constexpr ClassIdentity kFileListColumns = {
    &CLSID_ComGuiFileListColumns, "Quorvane.Kelo.Gui.View.FileList.Columns.1", "Quorvane.Kelo.Gui.View.FileList.Columns",
    "Quorvane Kelo Gui File List Columns Class", &LIBID_ViewFileList};
inline constexpr ClassIdentity kFileListSorting = {
    &CLSID_ComGuiFileListSorting, "Quorvane.Kelo.Gui.View.FileList.Sorting.1", "Quorvane.Kelo.Gui.View.FileList.Sorting",
    "Quorvane Kelo Gui File List Sorting Class", &LIBID_ViewFileList};
inline constexpr ClassIdentity kFileListFilter = {
    &CLSID_ComGuiFileListFilter, "Quorvane.Kelo.Gui.View.FileList.Filter.1", "Quorvane.Kelo.Gui.View.FileList.Filter",
    "Quorvane Kelo Gui File List Filter Class", &LIBID_ViewFileList};
inline constexpr ClassIdentity kMessageView = {
    &CLSID_ComGuiMessageView, "Quorvane.Kelo.Gui.View.Message.1", "Quorvane.Kelo.Gui.View.Message",
    "Quorvane Kelo Gui Message View Class", &LIBID_ViewMessage};
inline constexpr ClassIdentity kPropertyView = {
    &CLSID_ComGuiPropertyView, "Quorvane.Kelo.Gui.View.Property.1", "Quorvane.Kelo.Gui.View.Property",
    "Quorvane Kelo Gui Property View Class", &LIBID_ViewProperty};
inline constexpr ClassIdentity kReportView = {&CLSID_ComGuiReportView, "Quorvane.Kelo.Gui.View.Report.1",
                                              "Quorvane.Kelo.Gui.View.Report", "Quorvane Kelo Gui Report View Class",
                                              &LIBID_ViewReport};
inline constexpr ClassIdentity kProtocolView = {
    &CLSID_ComGuiProtocolView, "Quorvane.Kelo.Gui.View.Protocol.1", "Quorvane.Kelo.Gui.View.Protocol",
    "Quorvane Kelo Gui Protocol View Class", &LIBID_ViewProtocol};
// A new view needs the same set: a class id and a library id in the first block, then a record
// here that points to both.
inline constexpr ClassIdentity kCalendarView = {
    &CLSID_ComGuiCalendarView, "Quorvane.Kelo.Gui.View.Calendar.1", "Quorvane.Kelo.Gui.View.Calendar",
    "Quorvane Kelo Gui Calendar View Class", &LIBID_ViewCalendar};

}  // namespace kelo::views
