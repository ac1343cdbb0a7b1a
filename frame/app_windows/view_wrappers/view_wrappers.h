// The wrappers of the view controls the frame hosts, one per control; the
// members each offers are its row of the table in view_wrappers.cpp. The
// raw-data, script-list and script controls come from outside the system:
// where none is installed, their wrappers' Create fails and the pages that
// host them stay empty.
#pragma once

#include "frame/app_windows/view_wrappers/view_wrapper.h"

namespace kelo::app {

// Standard dispatch ids of the control properties.
enum StandardDispId : DISPID {
  kDispIdBackColor = -501,
  kDispIdForeColor = -513,
  kDispIdEnabled = -514,
  kDispIdWindow = -515,
  kDispIdTabStop = -516,
  kDispIdCaption = -518,
  kDispIdBorderVisible = -519,
  kDispIdValid = -524,
  kDispIdLocaleId = -705,
};

extern const ViewWrapperTraits kChartViewTraits;
extern const ViewWrapperTraits kDeviceViewTraits;
extern const ViewWrapperTraits kExportPdfTraits;
extern const ViewWrapperTraits kFileListColumnsTraits;
extern const ViewWrapperTraits kFileListFilterTraits;
extern const ViewWrapperTraits kFileListSortingTraits;
extern const ViewWrapperTraits kFileListViewTraits;
extern const ViewWrapperTraits kMessageViewTraits;
extern const ViewWrapperTraits kPropertyViewTraits;
extern const ViewWrapperTraits kProtocolViewTraits;
extern const ViewWrapperTraits kRawDataViewTraits;
extern const ViewWrapperTraits kReportViewTraits;
extern const ViewWrapperTraits kScriptListViewTraits;
extern const ViewWrapperTraits kScriptViewTraits;

// Every wrapper's traits, in the order above.
std::span<const ViewWrapperTraits* const> AllViewWrapperTraits();

using CGuiChartView = CGuiViewWrapperOf<kChartViewTraits>;
using CGuiExportPdf = CGuiViewWrapperOf<kExportPdfTraits>;
using CGuiFileListColumns = CGuiViewWrapperOf<kFileListColumnsTraits>;
using CGuiFileListFilter = CGuiViewWrapperOf<kFileListFilterTraits>;
using CGuiFileListSorting = CGuiViewWrapperOf<kFileListSortingTraits>;
using CGuiFileListView = CGuiViewWrapperOf<kFileListViewTraits>;
using CGuiMessageView = CGuiViewWrapperOf<kMessageViewTraits>;
using CGuiProtocolView = CGuiViewWrapperOf<kProtocolViewTraits>;
using CGuiRawDataView = CGuiViewWrapperOf<kRawDataViewTraits>;
using CGuiReportView = CGuiViewWrapperOf<kReportViewTraits>;
using CGuiScriptListView = CGuiViewWrapperOf<kScriptListViewTraits>;
using CGuiScriptView = CGuiViewWrapperOf<kScriptViewTraits>;

class CGuiDeviceView : public CGuiViewWrapperOf<kDeviceViewTraits> {
 public:
  static constexpr ULONG kModeReport = 0;
  static constexpr ULONG kModeIcons = 1;
  static constexpr DISPID kDispIdMode = 1;

  HRESULT GetMode(ULONG* mode) const;
  HRESULT SetMode(ULONG mode) const;
};

// The property view's members answer 0 or empty when the call fails,
// never an error: the pages that use them go on with a default.
class CGuiPropertyView : public CGuiViewWrapperOf<kPropertyViewTraits> {
 public:
  static constexpr DISPID kDispIdSetStorage = 1;
  static constexpr DISPID kDispIdExpanded = 2;
  static constexpr DISPID kDispIdSetMode = 3;
  static constexpr DISPID kDispIdGetMode = 4;
  static constexpr DISPID kDispIdText = 5;

  // The 32-bit standard properties (colour, Enabled, TabStop,
  // BorderVisible, Valid).
  ULONG GetNumber(DISPID id) const;
  void SetNumber(DISPID id, ULONG value) const;
  CString GetCaption() const;
  void SetCaption(const CString& caption) const;
  void SetStorage(IDispatch* storage) const;
  bool GetExpanded() const;
  void SetExpanded(bool expanded) const;
  void SetMode(ULONG mode) const;
  ULONG GetMode() const;
  CString GetText() const;

 private:
  ULONG ToNumber(CComVariant value) const;
};

}  // namespace kelo::app
