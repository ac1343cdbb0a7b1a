// CComGuiChartView: the chart view control. A thin COM shell around the
// chart: its window is a CXGraphWindow over the graph it owns, the record
// it is given becomes curves through CChartBinding, and its operations,
// commands, settings and drawing act on the graph.
//
// The graph and its window exist from CreateControlWindow until the
// window is destroyed; without them every method answers E_FAIL. The
// window holds a reference to the control while it lives. The control
// works on the GUI thread that made its window.
#pragma once

#include <memory>

#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/com_object.h"
#include "platform/ui/view_control.h"
#include "views/chart/control/chart_binding.h"
#include "views/chart/control/chart_view_interface.h"
#include "views/chart/window/graph_window.h"
#include "views/common/advise_map.h"

namespace kelo::chart {

class CComGuiChartView : public ComObject<kelo::com::DispatchImpl<CComGuiChartView, IGuiChartView>,
                                          IViewControlWindow, IChartViewDrawing, kelo::views::IChartViewPicture,
                                          kelo::com::ConnectionPointContainerImpl> {
 public:
  // IGuiChartView's members by name and DISPID (chart_view_dispatch.cpp).
  static std::span<const kelo::com::DispatchMember<CComGuiChartView>> DispatchMembers();
  // LocaleID at creation.
  static constexpr ULONG kDefaultLocale = 1024;
  // Option flags of the graph: vertical cursor line, readout label,
  // followed values always centred.
  static constexpr int kGraphOptions = 14;

  CComGuiChartView();
  ~CComGuiChartView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IGuiChartView.
  HRESULT put_LocaleID(ULONG locale) override;
  HRESULT get_LocaleID(ULONG* locale) override;
  HRESULT put_BackColor(kelo::views::OLE_COLOR colour) override;
  HRESULT get_BackColor(kelo::views::OLE_COLOR* colour) override;
  HRESULT put_ForeColor(kelo::views::OLE_COLOR colour) override;
  HRESULT get_ForeColor(kelo::views::OLE_COLOR* colour) override;
  HRESULT put_Enabled(VARIANT_BOOL enabled) override;
  HRESULT get_Enabled(VARIANT_BOOL* enabled) override;
  HRESULT put_TabStop(VARIANT_BOOL tab_stop) override;
  HRESULT get_TabStop(VARIANT_BOOL* tab_stop) override;
  HRESULT put_Caption(BSTR caption) override;
  HRESULT get_Caption(BSTR* caption) override;
  HRESULT put_BorderVisible(VARIANT_BOOL visible) override;
  HRESULT get_BorderVisible(VARIANT_BOOL* visible) override;
  HRESULT SetStorage(IDispatch* storage, VARIANT_BOOL init_chart) override;
  HRESULT SetOperation(ULONG operation, VARIANT_BOOL on) override;
  HRESULT GetOperation(ULONG* operation) override;
  HRESULT SetChartSettings(IDispatch* settings) override;
  HRESULT GetChartSettings(IDispatch* settings) override;
  HRESULT Command(ULONG operation) override;
  HRESULT ShowLegend(VARIANT_BOOL show) override;
  HRESULT SetColorMode(ULONG mode) override;

  // IChartViewDrawing.
  HRESULT Draw(ULONG aspect, LONG index, CCanvas* canvas, const CRect* bounds) override;

  // IChartViewPicture (chart_view_picture.cpp): a graph of its own for the
  // picture, so the window's chart and its operations stay as they are.
  HRESULT DrawPicture(IDispatch* record, IDispatch* settings, LONG width, LONG height, LONG resolution,
                      VARIANT_BOOL monochrome, VARIANT* pixels) override;
  // The largest side of a picture, in pixels.
  static constexpr LONG kMaxPictureSide = 12000;
  // How a graph of this control starts: its options, colours and legend.
  void SetUpGraph(CXGraph& graph, CXGraphDataEngineStorage& engine) const;

  // For tests: the graph while the window lives, or null; how many
  // updates the record's changes caused.
  CXGraph* GetGraph() const { return window_ ? graph_.get() : nullptr; }
  unsigned GetUpdateCount() const { return updates_; }

 private:
  class CControlWindow;

  void OnGraphMessage(UINT message, LONG argument);
  void OnWindowGone();
  void Repaint();
  // The record changed: new children may bring curves, growing sample
  // streams move the x range (with no operation under way) and repaint.
  // Any number of changes before the update runs cause one update.
  void OnRecordChanged(kelo::views::CAdviseMap::Kind kind, LONG type, IDispatch* changed);
  // A watched property changed: the curve, line, colours or process start
  // it belongs to follow.
  void OnPropertyChanged(const kelo::corelib::CKeloProperty& property);
  void RequestUpdate();
  void HandleUpdate();
  // Listens to the record's sensor entries, their sample streams and the
  // properties the binding follows.
  void AdviseEntries();

  kelo::com::ConnectionPoint events_{this, kelo::views::DIID__IGuiChartViewEvents};
  std::unique_ptr<CXGraph> graph_;
  CXGraphDataEngineStorage engine_;
  std::unique_ptr<CChartBinding> binding_;
  CXGraphWindow* window_ = nullptr;
  kelo::corelib::CKeloStorage record_;
  kelo::views::CAdviseMap advice_{[this](kelo::views::CAdviseMap::Kind kind, LONG type, IDispatch* changed,
                                         IDispatch*) { OnRecordChanged(kind, type, changed); }};
  bool update_pending_ = false;
  unsigned updates_ = 0;
  ULONG locale_ = kDefaultLocale;
  kelo::views::OLE_COLOR back_colour_ = 0;
  kelo::views::OLE_COLOR fore_colour_ = 0;
  bool enabled_ = true;
  bool tab_stop_ = true;
  bool border_visible_ = true;
  CComBSTR caption_;
};

}  // namespace kelo::chart
