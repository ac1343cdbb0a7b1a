/*
 * Holds the table that ties each view control's class id to the members its wrapper offers, and
 * the typed accessors of the device and property views. A row's member list decides which calls
 * CGuiViewWrapper::Invoke passes on, so an accessor works only if its id and call kind are listed
 * here. The device view reports failures as HRESULTs, while the property view goes through
 * SafeInvoke and answers 0, false or an empty string.
 */
#include "frame/app_windows/view_wrappers/view_wrappers.h"

#include "platform/contracts/view_ids.h"
#include "export/pdf/export_pdf_interfaces.h"

namespace kelo::app {

using kelo::exports::pdf::CLSID_ComGuiExportPdf;
namespace {

constexpr WORD kMethod = DISPATCH_METHOD;
constexpr WORD kGet = DISPATCH_PROPERTYGET;
// One entry with both bits serves reads and writes, since Offers tests only for the kind being
// asked for.
constexpr WORD kProperty = DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT;

// clang-format off
constexpr ViewMember kChartMembers[] = {
    {kDispIdBackColor, kProperty}, {kDispIdForeColor, kProperty}, {kDispIdEnabled, kProperty},
    {kDispIdTabStop, kProperty}, {kDispIdCaption, kProperty}, {kDispIdBorderVisible, kProperty},
    {1, kMethod} /* SetStorage */, {10, kMethod} /* SetOperation */, {11, kMethod} /* GetOperation */};
// Small ids have meaning only within one control: SetStorage is 3 here but 1 in the chart's list,
// so entries cannot be copied between lists by name.
constexpr ViewMember kDeviceMembers[] = {
    {kDispIdBackColor, kProperty}, {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty},
    {kDispIdCaption, kProperty}, {kDispIdBorderVisible, kProperty},
    {1, kProperty} /* Mode */, {3, kMethod} /* SetStorage */, {4, kMethod} /* Refresh */};
constexpr ViewMember kExportPdfMembers[] = {
    {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty}, {kDispIdBorderVisible, kProperty},
    {kDispIdValid, kProperty}};
// The column, filter and sorting dialogs' controls.
constexpr ViewMember kFileListOptionMembers[] = {
    {kDispIdLocaleId, kProperty}, {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty},
    {kDispIdBorderVisible, kProperty}, {kDispIdValid, kProperty}};
constexpr ViewMember kFileListMembers[] = {
    {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty}, {kDispIdBorderVisible, kProperty},
    {1, kProperty} /* Mode */, {2, kMethod} /* SetFileSpecification */, {3, kMethod}};
// The window member has the get kind alone, so a put is refused before it reaches the control.
constexpr ViewMember kMessageMembers[] = {
    {kDispIdBackColor, kProperty}, {kDispIdForeColor, kProperty}, {kDispIdEnabled, kProperty},
    {kDispIdWindow, kGet}, {kDispIdTabStop, kProperty}, {kDispIdCaption, kProperty},
    {kDispIdBorderVisible, kProperty}};
// This control's mode is set and read by two methods, unlike the device view's Mode property. A
// property get on either id would be turned down by Offers.
constexpr ViewMember kPropertyMembers[] = {
    {kDispIdBackColor, kProperty}, {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty},
    {kDispIdCaption, kProperty}, {kDispIdBorderVisible, kProperty}, {kDispIdValid, kProperty},
    {CGuiPropertyView::kDispIdSetStorage, kMethod}, {CGuiPropertyView::kDispIdExpanded, kProperty},
    {CGuiPropertyView::kDispIdSetMode, kMethod}, {CGuiPropertyView::kDispIdGetMode, kMethod},
    {CGuiPropertyView::kDispIdText, kMethod}};
// The protocol, raw-data and report controls.
constexpr ViewMember kBasicMembers[] = {
    {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty}, {kDispIdBorderVisible, kProperty}};
constexpr ViewMember kScriptListMembers[] = {
    {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty}, {kDispIdBorderVisible, kProperty},
    {10, kMethod}, {20, kMethod}, {21, kMethod}, {22, kMethod}};
constexpr ViewMember kScriptMembers[] = {
    {kDispIdEnabled, kProperty}, {kDispIdTabStop, kProperty}, {kDispIdBorderVisible, kProperty},
    {kDispIdValid, kProperty}};
// clang-format on

}  // namespace

// The rows must be objects that last as long as the program: a wrapper keeps a reference to its
// row, and CGuiViewWrapperOf takes one as a template argument. The member spans point into the
// constant arrays above, which last as long.
const ViewWrapperTraits kChartViewTraits{"CGuiChartView", &kelo::views::CLSID_ComGuiChartView, kChartMembers};
const ViewWrapperTraits kDeviceViewTraits{"CGuiDeviceView", &kelo::views::CLSID_ComGuiDeviceView, kDeviceMembers};
const ViewWrapperTraits kExportPdfTraits{"CGuiExportPdf", &CLSID_ComGuiExportPdf,
                                         kExportPdfMembers};
// The three option dialogs differ in class id but share one member list, so a change to that list
// affects them all.
const ViewWrapperTraits kFileListColumnsTraits{"CGuiFileListColumns", &kelo::views::CLSID_ComGuiFileListColumns,
                                               kFileListOptionMembers};
const ViewWrapperTraits kFileListFilterTraits{"CGuiFileListFilter", &kelo::views::CLSID_ComGuiFileListFilter,
                                              kFileListOptionMembers};
const ViewWrapperTraits kFileListSortingTraits{"CGuiFileListSorting", &kelo::views::CLSID_ComGuiFileListSorting,
                                               kFileListOptionMembers};
const ViewWrapperTraits kFileListViewTraits{"CGuiFileListView", &kelo::views::CLSID_ComGuiFileListView,
                                            kFileListMembers};
const ViewWrapperTraits kMessageViewTraits{"CGuiMessageView", &kelo::views::CLSID_ComGuiMessageView, kMessageMembers};
const ViewWrapperTraits kPropertyViewTraits{"CGuiPropertyView", &kelo::views::CLSID_ComGuiPropertyView,
                                            kPropertyMembers};
const ViewWrapperTraits kProtocolViewTraits{"CGuiProtocolView", &kelo::views::CLSID_ComGuiProtocolView, kBasicMembers};
const ViewWrapperTraits kRawDataViewTraits{"CGuiRawDataView", &kelo::views::CLSID_ComGuiRawDataView, kBasicMembers};
const ViewWrapperTraits kReportViewTraits{"CGuiReportView", &kelo::views::CLSID_ComGuiReportView, kBasicMembers};
const ViewWrapperTraits kScriptListViewTraits{"CGuiScriptListView", &kelo::views::CLSID_ComGuiScriptListView,
                                              kScriptListMembers};
const ViewWrapperTraits kScriptViewTraits{"CGuiScriptView", &kelo::views::CLSID_ComGuiScriptView, kScriptMembers};

std::span<const ViewWrapperTraits* const> AllViewWrapperTraits() {
  // Kept by hand, so a new row has to be entered here to be part of the walk. It holds pointers to
  // the rows themselves, which lets callers tell a row by its address. Being static, the array
  // stays valid behind the returned span.
  static const ViewWrapperTraits* const all[] = {
      &kChartViewTraits,       &kDeviceViewTraits,     &kExportPdfTraits,       &kFileListColumnsTraits,
      &kFileListFilterTraits,  &kFileListSortingTraits, &kFileListViewTraits,   &kMessageViewTraits,
      &kPropertyViewTraits,    &kProtocolViewTraits,   &kRawDataViewTraits,     &kReportViewTraits,
      &kScriptListViewTraits,  &kScriptViewTraits};
  return all;
}

HRESULT CGuiDeviceView::GetMode(ULONG* mode) const {
  if (!mode) return E_POINTER;
  CComVariant value;
  HRESULT hr = GetProperty(kDispIdMode, &value);
  // Converts because the control may answer with another integer type; reading ulVal without this
  // would trust the wrong variant member. A failed conversion is returned to the caller, and *mode
  // is not written.
  if (SUCCEEDED(hr)) hr = value.ChangeType(VT_UI4);
  if (SUCCEEDED(hr)) *mode = value.ulVal;
  return hr;
}

HRESULT CGuiDeviceView::SetMode(ULONG mode) const { return SetProperty(kDispIdMode, CComVariant(mode)); }

// Takes the variant by value so the conversion works on its own copy. Empty is what SafeInvoke
// returns for a failed call, so a failure and a real 0 look the same to the caller.
ULONG CGuiPropertyView::ToNumber(CComVariant value) const {
  if (value.vt == VT_EMPTY || FAILED(value.ChangeType(VT_UI4))) return 0;
  return value.ulVal;
}

// An id missing from the property view's list also gives 0, as Invoke refuses it before asking the
// control.
ULONG CGuiPropertyView::GetNumber(DISPID id) const { return ToNumber(SafeInvoke(id, DISPATCH_PROPERTYGET)); }

// The result is dropped, so a caller who must know whether the value was taken should use
// SetProperty, which returns the HRESULT.
void CGuiPropertyView::SetNumber(DISPID id, ULONG value) const {
  const CComVariant argument(value);
  SafeInvoke(id, DISPATCH_PROPERTYPUT, argument);
}

CString CGuiPropertyView::GetCaption() const {
  CComVariant value = SafeInvoke(kDispIdCaption, DISPATCH_PROPERTYGET);
  // COM treats a null BSTR as an empty string, so it gives the same answer as a failed call or a
  // value that is not a string.
  return value.vt == VT_BSTR && value.bstrVal ? CString(value.bstrVal) : CString();
}

void CGuiPropertyView::SetCaption(const CString& caption) const {
  const CComVariant argument(caption);
  SafeInvoke(kDispIdCaption, DISPATCH_PROPERTYPUT, argument);
}

void CGuiPropertyView::SetStorage(IDispatch* storage) const {
  const CComVariant argument(storage);
  SafeInvoke(kDispIdSetStorage, DISPATCH_METHOD, argument);
}

// Compared with 0 and not with 1, because an automation true is -1.
bool CGuiPropertyView::GetExpanded() const { return ToNumber(SafeInvoke(kDispIdExpanded, DISPATCH_PROPERTYGET)) != 0; }

void CGuiPropertyView::SetExpanded(bool expanded) const {
  // Built from a bool, the variant carries the automation boolean type and not a number.
  const CComVariant argument(expanded);
  SafeInvoke(kDispIdExpanded, DISPATCH_PROPERTYPUT, argument);
}

void CGuiPropertyView::SetMode(ULONG mode) const {
  const CComVariant argument(mode);
  SafeInvoke(kDispIdSetMode, DISPATCH_METHOD, argument);
}

// Asked as a method call because that is the only kind listed for this id.
ULONG CGuiPropertyView::GetMode() const { return ToNumber(SafeInvoke(kDispIdGetMode, DISPATCH_METHOD)); }

// Sends no argument, so a control that insists on one refuses the call and the answer is an empty
// string.
CString CGuiPropertyView::GetText() const {
  CComVariant value = SafeInvoke(kDispIdText, DISPATCH_METHOD);
  return value.vt == VT_BSTR && value.bstrVal ? CString(value.bstrVal) : CString();
}

}  // namespace kelo::app
