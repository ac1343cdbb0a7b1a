// The stock properties of the view controls' faces, as layers between a
// control's interface and its class:
//
//   class CComGuiReportView
//       : public ComObject<DispatchImpl<CComGuiReportView, CStockBasics<IGuiReportView>>, ...>
//
// CStockBasics holds LocaleID, Enabled, TabStop and BorderVisible;
// CStockBackColor, CStockForeColor and CStockCaption add the others a face
// declares. The values are stored only, except that Enabled also enables
// the control's window (StockWindow) and BorderVisible is read when the
// window is made.
#pragma once

#include <wx/window.h>

#include "platform/contracts/view_interfaces.h"
#include "platform/atl/ccombstr.h"
#include "views/common/control_support.h"

namespace kelo::views {

template <class I>
class CStockBasics : public I {
 public:
  static constexpr ULONG kDefaultLocale = 1024;

  HRESULT put_LocaleID(ULONG locale) override {
    locale_ = locale;
    return S_OK;
  }
  HRESULT get_LocaleID(ULONG* locale) override { return Out(locale, locale_); }
  HRESULT put_Enabled(BOOL enabled) override {
    enabled_ = enabled != 0;
    if (wxWindow* window = StockWindow()) window->Enable(enabled_);
    return S_OK;
  }
  HRESULT get_Enabled(BOOL* enabled) override { return Out<BOOL>(enabled, enabled_); }
  HRESULT put_TabStop(BOOL tab_stop) override {
    tab_stop_ = tab_stop != 0;
    return S_OK;
  }
  HRESULT get_TabStop(BOOL* tab_stop) override { return Out<BOOL>(tab_stop, tab_stop_); }
  HRESULT put_BorderVisible(BOOL visible) override {
    border_visible_ = visible != 0;
    return S_OK;
  }
  HRESULT get_BorderVisible(BOOL* visible) override { return Out<BOOL>(visible, border_visible_); }

 protected:
  ~CStockBasics() = default;
  // The control's window while it lives, else null.
  virtual wxWindow* StockWindow() const = 0;
  // The border style of a window made now.
  long BorderStyle() const { return border_visible_ ? wxBORDER_SIMPLE : wxBORDER_NONE; }

 private:
  ULONG locale_ = kDefaultLocale;
  bool enabled_ = true;
  bool tab_stop_ = true;
  bool border_visible_ = true;
};

template <class I>
class CStockBackColor : public I {
 public:
  HRESULT put_BackColor(OLE_COLOR colour) override {
    back_colour_ = colour;
    return S_OK;
  }
  HRESULT get_BackColor(OLE_COLOR* colour) override { return Out(colour, back_colour_); }

 protected:
  ~CStockBackColor() = default;

 private:
  OLE_COLOR back_colour_ = 0;
};

template <class I>
class CStockForeColor : public I {
 public:
  HRESULT put_ForeColor(OLE_COLOR colour) override {
    fore_colour_ = colour;
    return S_OK;
  }
  HRESULT get_ForeColor(OLE_COLOR* colour) override { return Out(colour, fore_colour_); }

 protected:
  ~CStockForeColor() = default;

 private:
  OLE_COLOR fore_colour_ = 0;
};

template <class I>
class CStockCaption : public I {
 public:
  HRESULT put_Caption(BSTR caption) override {
    caption_ = caption;
    return S_OK;
  }
  HRESULT get_Caption(BSTR* caption) override {
    if (!caption) return E_POINTER;
    return caption_.CopyTo(caption);
  }

 protected:
  ~CStockCaption() = default;

 private:
  CComBSTR caption_;
};

}  // namespace kelo::views
