// CComGuiMessageView: the message view control, the running message log of
// the system. Every text that reaches it becomes time-stamped lines at the
// end of its list and, with a log file set, at the end of that file.
//
// Texts come from any thread: written into its IStream (each text up to
// its terminating zero), as the text of IKeloNotification::Notify, or as
// the label of its window. They wait in a queue (its lock guards nothing
// else) and are shown on the GUI thread, in the order they came, with the
// log written there outside the lock. Texts that come before the window
// exists wait for it. The list keeps the newest kMaxLines lines.
//
// The window exists from CreateControlWindow until its parent destroys it
// and holds a reference to the control while it lives.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/notices/kelo_notification.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/stg/storage.h"
#include "platform/ui/view_control.h"
#include "views/common/stock_properties.h"
#include "views/message/message_lines.h"
#include "views/message/message_log.h"

class wxListCtrl;

namespace kelo::views::message {

class CComGuiMessageView
    : public ComObject<
          kelo::com::DispatchImpl<CComGuiMessageView,
                                  CStockCaption<CStockForeColor<CStockBackColor<CStockBasics<IGuiMessageView2>>>>>,
          IStream, IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiMessageView>> DispatchMembers();
  // The oldest line goes when a new one would make more.
  static constexpr std::size_t kMaxLines = 10000;

  CComGuiMessageView();
  ~CComGuiMessageView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IGuiMessageView2.
  HRESULT get_Window(LONG* window) override;
  // A VT_BSTR log file path (empty: no log); anything else is E_FAIL.
  HRESULT SetLog(VARIANT log) override;

  // IStream: a write-only text sink; SetSize empties the list.
  HRESULT Read(void* data, ULONG length, ULONG* read) override;
  HRESULT Write(const void* data, ULONG length, ULONG* written) override;
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT SetSize(ULARGE_INTEGER size) override;
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

  // IKeloNotification (through its own face): the fifth argument as text
  // becomes lines; the view answers no notice (E_FAIL).
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text);

  // From any thread: the text becomes lines.
  void Enqueue(std::string text);

  // For tests, on the GUI thread: the lines shown, oldest first.
  const std::deque<std::string>& GetLines() const { return lines_; }
  wxListCtrl* GetList() const;

 protected:
  void* QueryInterfaceExtra(REFIID riid) override;

 private:
  wxWindow* StockWindow() const override;
  class CMessageList;
  class CNotificationFace;

  void OnWindowGone();
  void PostDrain();
  // On the GUI thread: shows what waits.
  void Drain();
  // Adds the lines of the text (kept for the log too); answers how many
  // old lines went to make room.
  std::size_t AddMessage(const std::string& text, const std::string& prefix, std::vector<std::string>& logged);
  void ClearLines();
  void MeasureFields(const std::string& line);

  std::unique_ptr<CNotificationFace> notification_;
  CMessageQueue queue_;
  CMessageLog log_;
  CMessageList* list_ = nullptr;
  std::deque<std::string> lines_;
  std::vector<int> field_widths_;  // only grow, until the list is emptied
  std::string log_path_;
};

}  // namespace kelo::views::message
