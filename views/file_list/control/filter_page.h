// CComGuiFileListFilter: the option page on which the user builds the
// filter of one folder's record list. The conditions live only in the
// page; the frame reads them with GetFilter and gives them to the list.
// GUI thread only.
#pragma once

#include <memory>
#include <span>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "views/file_list/control/filter_page_window.h"
#include "views/file_list/control/option_page_interfaces.h"
#include "views/file_list/core/columns_configurator.h"

namespace kelo::views::file_list {

// Combines the dispatch interface, the window interface and the container of connection points in
// one COM object. The page can exist without a window and without a folder, so a method that uses
// either has to cope with its absence.
class CComGuiFileListFilter : public ComObject<kelo::com::DispatchImpl<CComGuiFileListFilter, IGuiFileListFilter>,
                                               IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiFileListFilter>> DispatchMembers();

  // Registers the event source at construction, so a client can look it up before any window or
  // folder exists.
  CComGuiFileListFilter() { AddConnectionPoint(&events_); }

  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override { return window_; }

  HRESULT put_LocaleID(ULONG locale) override;
  HRESULT get_LocaleID(ULONG* locale) override;
  HRESULT put_Enabled(VARIANT_BOOL on) override;
  HRESULT get_Enabled(VARIANT_BOOL* on) override;
  HRESULT put_TabStop(VARIANT_BOOL on) override;
  HRESULT get_TabStop(VARIANT_BOOL* on) override;
  HRESULT put_BorderVisible(VARIANT_BOOL on) override;
  HRESULT get_BorderVisible(VARIANT_BOOL* on) override;
  HRESULT put_Valid(VARIANT_BOOL on) override;
  HRESULT get_Valid(VARIANT_BOOL* on) override;
  HRESULT SetFolder(BSTR path, ULONG file_type, VARIANT row) override;
  // By COM convention the caller owns the returned VARIANT and clears it.
  HRESULT GetFilter(VARIANT* filter) override;
  HRESULT SetFilter(VARIANT filter) override;

  CFilterPageWindow* window() const { return window_; }
  void OnWindowGone();

 private:
  kelo::com::ConnectionPoint events_{this, DIID__IGuiFileListFilterEvents};
  // Not owned. wxWidgets destroys a child window with its parent, so this has to be null again
  // once the window is gone; otherwise GetControlWindow would hand out a dangling pointer.
  CFilterPageWindow* window_ = nullptr;
  std::unique_ptr<CColumnsConfigurator> configurator_;
  ULONG locale_ = 1024;
  // VARIANT_TRUE is -1, not 1, so these flags are best tested against VARIANT_FALSE.
  VARIANT_BOOL enabled_ = VARIANT_TRUE;
  VARIANT_BOOL tab_stop_ = VARIANT_TRUE;
  // CFilterPageWindow takes its border only in its constructor, so the value matters at the moment
  // a window is made.
  VARIANT_BOOL border_visible_ = VARIANT_TRUE;
  VARIANT_BOOL valid_ = VARIANT_TRUE;
};

}  // namespace kelo::views::file_list
