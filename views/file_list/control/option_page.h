// CComGuiFileListColumns and CComGuiFileListSorting: the option pages that
// choose one folder's shown columns and their order, and its sort order.
// Each reads the column catalogue through its own connection when it is
// bound, and writes it only on Commit; closing the page writes nothing.
// GUI thread only.
#pragma once

#include <memory>
#include <span>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "views/file_list/control/option_page_interfaces.h"
#include "views/file_list/control/option_page_window.h"
#include "views/file_list/core/columns_configurator.h"

namespace kelo::views::file_list {

// Face is the page's dispatch interface and kSorting the compile-time switch for its lists and
// events. The two have to match, which nothing checks; the aliases below the class give the valid
// pairs.
template <class Face, bool kSorting>
class CComGuiFileListPage : public ComObject<kelo::com::DispatchImpl<CComGuiFileListPage<Face, kSorting>, Face>,
                                             IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiFileListPage>> DispatchMembers();

  // The base depends on the template parameters, so without this-> the compiler would not look for
  // the name there.
  CComGuiFileListPage() { this->AddConnectionPoint(&events_); }

  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  // Null before a window is made and again after it is gone.
  wxWindow* GetControlWindow() override { return window_; }

  // The setters store the value and do nothing else; an open window is not told.
  HRESULT put_LocaleID(ULONG locale) override { return Set(locale_, locale); }
  HRESULT get_LocaleID(ULONG* locale) override { return Get(locale, locale_); }
  HRESULT put_Enabled(VARIANT_BOOL on) override { return Set(enabled_, on); }
  HRESULT get_Enabled(VARIANT_BOOL* on) override { return Get(on, enabled_); }
  HRESULT put_TabStop(VARIANT_BOOL on) override { return Set(tab_stop_, on); }
  HRESULT get_TabStop(VARIANT_BOOL* on) override { return Get(on, tab_stop_); }
  HRESULT put_BorderVisible(VARIANT_BOOL on) override { return Set(border_visible_, on); }
  HRESULT get_BorderVisible(VARIANT_BOOL* on) override { return Get(on, border_visible_); }
  HRESULT put_Valid(VARIANT_BOOL on) override { return Set(valid_, on); }
  HRESULT get_Valid(VARIANT_BOOL* on) override { return Get(on, valid_); }
  HRESULT SetFolder(BSTR path, ULONG file_type, VARIANT column) override;
  HRESULT Commit() override;

  COptionPageWindow* window() const { return window_; }
  void OnWindowGone();

 private:
  // Values are kept as given. A caller that passes 1 for true reads 1 back, which is why the
  // border flag is compared with VARIANT_FALSE and not with VARIANT_TRUE, which is -1.
  template <class T, class V>
  static HRESULT Set(T& field, V value) {
    field = static_cast<T>(value);
    return S_OK;
  }
  template <class T, class V>
  static HRESULT Get(T* out, V value) {
    if (!out) return E_POINTER;
    *out = static_cast<T>(value);
    return S_OK;
  }

  // Each page offers its own event interface, chosen at compile time.
  kelo::com::ConnectionPoint events_{this, kSorting ? DIID__IGuiFileListSortingEvents : DIID__IGuiFileListColumnsEvents};
  // Not owned: the window goes with its wxWidgets parent, and its destructor clears this pointer
  // through OnWindowGone.
  COptionPageWindow* window_ = nullptr;
  // Set from a successful SetFolder until Commit succeeds or the window goes; empty means that
  // there is nothing to write to.
  std::unique_ptr<CColumnsConfigurator> configurator_;
  ULONG locale_ = 1024;
  VARIANT_BOOL enabled_ = VARIANT_TRUE;
  VARIANT_BOOL tab_stop_ = VARIANT_TRUE;
  VARIANT_BOOL border_visible_ = VARIANT_TRUE;
  VARIANT_BOOL valid_ = VARIANT_TRUE;
};

using CComGuiFileListColumns = CComGuiFileListPage<IGuiFileListColumns, false>;
using CComGuiFileListSorting = CComGuiFileListPage<IGuiFileListSorting, true>;

// Keeps files that include this header from instantiating the template themselves; the code comes
// from option_page.cpp.
extern template class CComGuiFileListPage<IGuiFileListColumns, false>;
extern template class CComGuiFileListPage<IGuiFileListSorting, true>;

}  // namespace kelo::views::file_list
