// CComGuiExportPdf: the options page of the PDF export, a view control that
// its host creates from the class id that IExport::GetGuiClassId answers.
// LoadSettings shows the options of an options storage, SaveSettings
// writes the controls' states into one; the page keeps no storage. Without
// its window the page reads and writes its settings as they stand.
//
// GUI thread only.
#pragma once

#include <span>

#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/settings.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"

namespace kelo::exports::pdf {

class CGuiExportPdfWindow;

class CComGuiExportPdf : public ComObject<kelo::com::DispatchImpl<CComGuiExportPdf, IGuiExportPdf>,
                                          IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiExportPdf>> DispatchMembers();

  CComGuiExportPdf() { AddConnectionPoint(&events_); }

  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  HRESULT put_Value(LONG Value) override;
  HRESULT get_Value(LONG* Value) override;
  // S_OK only when the stream was read; the controls then show it.
  HRESULT LoadSettings(IDispatch* OptionsStorage) override;
  // S_OK only when the controls' states were written.
  HRESULT SaveSettings(IDispatch* OptionsStorage) override;
  HRESULT put_Enabled(VARIANT_BOOL on) override { return Put(enabled_, on); }
  HRESULT get_Enabled(VARIANT_BOOL* on) override { return Get(on, enabled_); }
  HRESULT put_TabStop(VARIANT_BOOL on) override { return Put(tab_stop_, on); }
  HRESULT get_TabStop(VARIANT_BOOL* on) override { return Get(on, tab_stop_); }
  HRESULT put_BorderVisible(VARIANT_BOOL on) override { return Put(border_visible_, on); }
  HRESULT get_BorderVisible(VARIANT_BOOL* on) override { return Get(on, border_visible_); }
  HRESULT put_Valid(VARIANT_BOOL on) override { return Put(valid_, on); }
  HRESULT get_Valid(VARIANT_BOOL* on) override { return Get(on, valid_); }

 private:
  static HRESULT Put(VARIANT_BOOL& field, VARIANT_BOOL on) {
    field = on ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  static HRESULT Get(VARIANT_BOOL* out, VARIANT_BOOL field) {
    if (out == nullptr) return E_POINTER;
    *out = field;
    return S_OK;
  }

  kelo::com::ConnectionPoint events_{this, DIID__IGuiExportPdfEvents};
  CSettings settings_;
  // Set while the window lives; the window holds a reference to the page.
  CGuiExportPdfWindow* window_ = nullptr;
  LONG value_ = kDefaultExportValue;
  VARIANT_BOOL enabled_ = VARIANT_TRUE;
  VARIANT_BOOL tab_stop_ = VARIANT_TRUE;
  VARIANT_BOOL border_visible_ = VARIANT_FALSE;
  VARIANT_BOOL valid_ = VARIANT_TRUE;
};

}  // namespace kelo::exports::pdf
