// The face of the chart view control: IGuiChartView (its event interface,
// which the frame sinks, is in platform/contracts/view_interfaces.h). The frame creates the control by class id
// (platform/contracts/view_ids.h) and hosts it through platform/ui's
// IViewControlWindow; the exports bind it hidden and have it draw on their
// canvas through IChartViewDrawing. Slots follow the stock properties,
// each put before get, then the members in dispatch-id order.
#pragma once

#include "platform/contracts/view_interfaces.h"
#include "views/chart/model/canvas.h"

namespace kelo::chart {

struct IGuiChartView : IDispatch {
  KELO_IID(0x712A0CBF, 0xD7D7, 0x4F59, 0x8C, 0xD2, 0xF3, 0x4F, 0x70, 0x4A, 0x68, 0xD1);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_BackColor(kelo::views::OLE_COLOR Color) = 0;
  virtual HRESULT get_BackColor(kelo::views::OLE_COLOR* Color) = 0;
  virtual HRESULT put_ForeColor(kelo::views::OLE_COLOR Color) = 0;
  virtual HRESULT get_ForeColor(kelo::views::OLE_COLOR* Color) = 0;
  virtual HRESULT put_Enabled(VARIANT_BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(VARIANT_BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(VARIANT_BOOL* TabStop) = 0;
  virtual HRESULT put_Caption(BSTR Caption) = 0;
  virtual HRESULT get_Caption(BSTR* Caption) = 0;
  virtual HRESULT put_BorderVisible(VARIANT_BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(VARIANT_BOOL* Visible) = 0;
  // The record shown (null detaches); with InitChart VARIANT_TRUE the chart
  // is built from it.
  virtual HRESULT SetStorage(IDispatch* Storage, VARIANT_BOOL InitChart) = 0;
  virtual HRESULT SetOperation(ULONG Operation, VARIANT_BOOL OnOff) = 0;
  virtual HRESULT GetOperation(ULONG* Operation) = 0;
  // Settings answers IStream: the chart settings archive is read from it
  // or written into it.
  virtual HRESULT SetChartSettings(IDispatch* Settings) = 0;
  virtual HRESULT GetChartSettings(IDispatch* Settings) = 0;
  virtual HRESULT Command(ULONG Operation) = 0;
  virtual HRESULT ShowLegend(VARIANT_BOOL Show) = 0;
  virtual HRESULT SetColorMode(ULONG ColorMode) = 0;
};

// What takes the place of drawing into a foreign device context: the
// whole chart drawn on the caller's canvas inside the bounds (device
// units), as printouts and documents need it. Aspect 1 (content) and an
// index of 1 or more draw; anything else draws nothing and answers S_FALSE.
struct IChartViewDrawing : IUnknown {
  KELO_IID(0x5B0D7C61, 0x2E4A, 0x4C8E, 0x9F, 0x31, 0x6A, 0x52, 0xD8, 0x0E, 0x47, 0xB3);
  using Base = IUnknown;

  virtual HRESULT Draw(ULONG aspect, LONG index, kelo::chart::CCanvas* canvas, const kelo::chart::CRect* bounds) = 0;
};

}  // namespace kelo::chart
