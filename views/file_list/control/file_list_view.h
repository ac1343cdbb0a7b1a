// CComGuiFileListView: the record list control. Its window is a virtual
// list that holds only a row count and asks the cache reader for the cells
// it paints; a folder scan on a thread of its own keeps the cache up to
// date and tells the window, through a posted call, when rows were
// committed. While it lists a folder, files of its type that appear, change
// or go anywhere in the folder's tree start a scan of their own.
//
// GUI thread only. The scan reaches the control only through the GUI
// thread's queue and through a token that dies with the window, so no call
// reaches a window that is gone. Binding anew and closing never wait for
// the scan: a replaced scan ends on its own after the file at hand.
#pragma once

#include <memory>
#include <string>

#include "platform/atl/ccombstr.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "views/common/persist_stream.h"
#include "views/file_list/control/file_list_view_interface.h"
#include "views/file_list/control/folder_watch.h"
#include "views/file_list/core/cache_reader.h"
#include "views/file_list/core/file_searcher.h"

namespace kelo::views::file_list {

class CFileListWindow;

class CComGuiFileListView : public ComObject<kelo::com::DispatchImpl<CComGuiFileListView, IGuiFileListView>,
                                             IViewControlWindow, IPersistStreamInit,
                                             kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiFileListView>> DispatchMembers();
  static constexpr ULONG kDefaultLocale = 1024;
  static constexpr ULONG kReleasedColour = 0x00B000;  // colour class 1
  static constexpr ULONG kOtherColour = 0x0000FF;     // colour class 2
  // The released-and-passed flag of GetValue, which has no column.
  static constexpr ULONG kReleasedAndPassedColumn = 14;

  CComGuiFileListView();
  ~CComGuiFileListView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IPersistStreamInit: the extent, BorderVisible, Enabled, TabStop and
  // Mode. A stream that cannot be read whole changes nothing.
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT IsDirty() override;
  HRESULT Load(IStream* stream) override;
  HRESULT Save(IStream* stream, BOOL clear_dirty) override;
  HRESULT GetSizeMax(ULARGE_INTEGER* size) override;
  HRESULT InitNew() override;

  // IGuiFileListView.
  HRESULT put_LocaleID(ULONG locale) override;
  HRESULT get_LocaleID(ULONG* locale) override;
  HRESULT put_Enabled(VARIANT_BOOL enabled) override;
  HRESULT get_Enabled(VARIANT_BOOL* enabled) override;
  HRESULT put_TabStop(VARIANT_BOOL tab_stop) override;
  HRESULT get_TabStop(VARIANT_BOOL* tab_stop) override;
  HRESULT put_BorderVisible(VARIANT_BOOL visible) override;
  HRESULT get_BorderVisible(VARIANT_BOOL* visible) override;
  HRESULT get_Mode(ULONG* mode) override;
  HRESULT put_Mode(ULONG mode) override;
  HRESULT SetFolder(BSTR path, ULONG file_type, VARIANT filter) override;
  HRESULT GetFocusedItem(VARIANT* item) override;
  HRESULT GetSelectedItems(VARIANT* items) override;
  HRESULT GetSelectedCount(ULONG* count) override;
  HRESULT IsFocused(VARIANT_BOOL* focused) override;
  HRESULT Sort(ULONG column) override;
  HRESULT SelectAll() override;
  HRESULT SetFilter(VARIANT filter) override;
  HRESULT GetValue(VARIANT item, ULONG column, VARIANT* value) override;
  HRESULT SetColors(VARIANT colors) override;
  HRESULT GetFilter(VARIANT* filter) override;

  // For the window and tests.
  CCacheReader* reader() const { return reader_.get(); }
  ULONG colour(int index) const { return colours_[index]; }
  bool IsScanning() const { return searcher_ && searcher_->IsRunning(); }
  void OnCacheChanged();
  void OnFilterSet();
  void OnRowActivated();
  void OnRowRightClicked();
  void OnHeaderClicked(int visible_index);
  void OnHeaderRightClicked();
  void OnWindowGone();

 private:
  class Listener;

  void Refresh(bool force);
  // Scans the listed folder into the reader's cache, after the scan before.
  void StartScan();
  std::string FileOf(long row) const;
  // Gives the window the extent a stream brought, when there is one.
  void ApplyExtent();

  kelo::com::ConnectionPoint events_{this, DIID__IGuiFileListViewEvents};
  CFileListWindow* window_ = nullptr;
  std::unique_ptr<CCacheReader> reader_;
  // The folder and file type the reader's cache belongs to.
  std::string reader_folder_;
  ULONG reader_type_ = 0;
  std::shared_ptr<CFileSearcher> searcher_;
  // Rescans the listed folder when its files change; none while nothing is listed.
  std::unique_ptr<CFolderWatch> watch_;
  // Lives while the window does; the scan's posted calls hold it weakly.
  std::shared_ptr<Listener> listener_;
  ULONG colours_[2] = {kReleasedColour, kOtherColour};
  ULONG locale_ = kDefaultLocale;
  ULONG mode_ = 0;
  bool enabled_ = true;
  bool tab_stop_ = true;
  bool border_visible_ = true;
  // HIMETRIC; taken from the window while it lives, given to it when
  // loaded; 0 for none.
  LONG extent_cx_ = 0;
  LONG extent_cy_ = 0;
  bool dirty_ = false;
};

}  // namespace kelo::views::file_list
