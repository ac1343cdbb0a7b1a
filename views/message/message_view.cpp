/*
 * Shows texts from any thread in a virtual list and appends them to a log file. Write, Notify and
 * a label set on the window put a text in the queue, and SetSize puts a clear order there. Whoever
 * finds the queue empty posts Drain to the GUI thread, which takes all entries at once, changes
 * lines_, logs the new lines and restores the selection. The list holds no text itself but asks
 * for each cell out of lines_, so its item count must follow that container.
 */
#include "views/message/message_view.h"

#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstring>

#include "platform/corelib/variants/com_variant_ext.h"
#include "platform/text/code_page.h"
#include "platform/ui/child_window.h"
#include "platform/ui/gui_thread.h"
#include "views/common/control_support.h"
#include "views/common/wx_text.h"

namespace kelo::views::message {

using kelo::corelib::IKeloNotification;
using kelo::corelib::CComVariantExt;

namespace {

using kelo::views::Out;

constexpr int kListId = 4711;

// One field more than there are tabs, so an empty line still gives one empty field.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find('\t', start);
    fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

// The list: a virtual report list without header, one column per
// tab-separated field, so the fields of all lines stand in columns.
class CComGuiMessageView::CMessageList final : public wxListCtrl {
 public:
  CMessageList(wxWindow* parent, int id, CComGuiMessageView* control, long border)
      : wxListCtrl(parent, id, wxDefaultPosition, parent->GetClientSize(),
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL | border),
        reference_(control->GetUnknown()),
        control_(control) {}
  ~CMessageList() override { control_->OnWindowGone(); }

  // A label set on the window is a text to show; the window shows none.
  void SetLabel(const wxString& label) override { control_->Enqueue(FromWx(label).GetString()); }
  wxString GetLabel() const override { return {}; }

 protected:
  wxString OnGetItemText(long item, long column) const override {
    const std::deque<std::string>& lines = control_->lines_;
    // Lines differ in their number of fields, and the list may ask for a row that is gone; both
    // give an empty cell.
    if (item < 0 || static_cast<std::size_t>(item) >= lines.size()) return {};
    const std::vector<std::string> fields = Fields(lines[item]);
    return column >= 0 && static_cast<std::size_t>(column) < fields.size() ? ToWx(fields[column].c_str()) : wxString();
  }

 private:
  // Keeps the control alive as long as its window exists. Members are released after the
  // destructor's body, so OnWindowGone still reaches a living control.
  CComPtr<IUnknown> reference_;
  CComGuiMessageView* control_;
};

// IKeloNotification beside the control's own IDispatch: both derive from
// it, so the notification face is an object of its own that counts on the
// control.
class CComGuiMessageView::CNotificationFace final : public IKeloNotification {
 public:
  explicit CNotificationFace(CComGuiMessageView* owner) : owner_(owner) {}
  HRESULT QueryInterface(REFIID riid, void** object) override { return owner_->QueryInterface(riid, object); }
  ULONG AddRef() override { return owner_->AddRef(); }
  ULONG Release() override { return owner_->Release(); }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT Notify(VARIANT source, VARIANT value1, VARIANT value2, VARIANT value3, VARIANT text) override {
    return owner_->Notify(source, value1, value2, value3, text);
  }

 private:
  // Not counted: the control owns this object, and a counted reference back would keep both alive
  // forever.
  CComGuiMessageView* owner_;
};

CComGuiMessageView::CComGuiMessageView() : notification_(std::make_unique<CNotificationFace>(this)) {}

CComGuiMessageView::~CComGuiMessageView() = default;

void* CComGuiMessageView::QueryInterfaceExtra(REFIID riid) {
  if (riid == IKeloNotification::kIid) return static_cast<IKeloNotification*>(notification_.get());
  return nullptr;
}

HRESULT CComGuiMessageView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  // One window at a time; a new one can be made once the old one has reported that it is gone.
  if (list_) return E_UNEXPECTED;
  return Guarded([&] {
    list_ = kelo::ui::MakeChildWindow<CMessageList>(parent, id == wxID_ANY ? kListId : id, this, BorderStyle());
    list_->SetFont(wxSystemSettings::GetFont(wxSYS_ANSI_VAR_FONT));
    // A log path set earlier was only remembered and takes effect here.
    log_.SetPath(log_path_);
    *window = list_;
    // What came before the window shows now.
    if (!queue_.IsEmpty()) PostDrain();
    return S_OK;
  });
}

wxWindow* CComGuiMessageView::GetControlWindow() { return list_; }
wxWindow* CComGuiMessageView::StockWindow() const { return list_; }
wxListCtrl* CComGuiMessageView::GetList() const { return list_; }

void CComGuiMessageView::OnWindowGone() { list_ = nullptr; }

// ---- texts from any thread ---------------------------------------------------

void CComGuiMessageView::Enqueue(std::string text) {
  // Nothing may be thrown into the COM callers, so a text that cannot be queued is dropped.
  try {
    if (queue_.Push(std::move(text))) PostDrain();
  } catch (...) {
  }
}

void CComGuiMessageView::PostDrain() {
  // The reference travels with the posted call, so the control cannot go before Drain has run.
  CComPtr<CComGuiMessageView> self(this);
  kelo::ui::GuiThread::Post([self] { self->Drain(); });
}

HRESULT CComGuiMessageView::Read(void*, ULONG, ULONG* read) {
  if (read) *read = 0;
  return S_OK;
}

HRESULT CComGuiMessageView::Write(const void* data, ULONG length, ULONG* written) {
  if (!data && length) return STG_E_INVALIDPOINTER;
  // Null data of length 0 is valid and queues an empty text, which shows as an empty line.
  const char* bytes = static_cast<const char*>(data);
  // A text ends at its terminating zero.
  const std::size_t size = bytes ? strnlen(bytes, length) : 0;
  Enqueue(std::string(bytes ? bytes : "", size));
  // Reports the whole length even if a zero ended the text sooner: for the five bytes "ab\0cd" the
  // text is "ab" and the count 5.
  if (written) *written = length;
  return S_OK;
}

HRESULT CComGuiMessageView::SetSize(ULARGE_INTEGER) {
  try {
    // The size is ignored: any call empties the view. The order waits in the queue, so texts sent
    // before it are still logged.
    if (queue_.PushClear()) PostDrain();
  } catch (...) {
  }
  return S_OK;
}

HRESULT CComGuiMessageView::Notify(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT text) {
  try {
    Enqueue(CComVariantExt(text).GetString().GetString());
  } catch (...) {
  }
  return E_FAIL;
}

// ---- showing, on the GUI thread ----------------------------------------------

void CComGuiMessageView::Drain() {
  // The entries stay queued. As later pushes then find the queue filled and post nothing,
  // CreateControlWindow has to post once itself.
  if (!list_) return;
  std::deque<MessageEntry> entries = queue_.TakeAll();
  if (entries.empty()) return;
  long selected = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  // The view follows the end unless a line above the last one is selected.
  bool follow = selected < 0 || static_cast<std::size_t>(selected) + 1 == lines_.size();
  std::size_t dropped = 0;
  std::vector<std::string> logged;
  for (const MessageEntry& entry : entries) {
    if (!entry.clear) {
      dropped += AddMessage(entry.text, TimeStampPrefix(), logged);
      continue;
    }
    // Lines that came before the clear order go to the file even though they are never shown.
    log_.Append(logged);
    logged.clear();
    ClearLines();
    selected = -1;
    follow = true;
  }
  log_.Append(logged);
  list_->SetItemCount(static_cast<long>(lines_.size()));
  // A selection belongs to a row number, not to a line, so it is taken off the old row before the
  // right one is chosen.
  if (selected >= 0) list_->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
  if (lines_.empty()) return;
  const long last = static_cast<long>(lines_.size()) - 1;
  // Without following, row 5 becomes row 3 after two lines were dropped at the top; had six been
  // dropped, the selected line would be gone and nothing is selected.
  if (follow) {
    list_->SetItemState(last, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list_->EnsureVisible(last);
  } else if (static_cast<std::size_t>(selected) >= dropped) {
    // The selected line moves up with the lines that went before it.
    list_->SetItemState(selected - static_cast<long>(dropped), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  list_->Refresh();
}

std::size_t CComGuiMessageView::AddMessage(const std::string& text, const std::string& prefix,
                                           std::vector<std::string>& logged) {
  std::size_t dropped = 0;
  for (std::string& line : SplitMessage(text, prefix)) {
    MeasureFields(line);
    // At the limit the oldest line makes room. The count goes back to Drain, which shifts the
    // selection by it.
    if (lines_.size() >= kMaxLines) {
      lines_.pop_front();
      ++dropped;
    }
    lines_.push_back(line);
    logged.push_back(std::move(line));
  }
  return dropped;
}

void CComGuiMessageView::MeasureFields(const std::string& line) {
  const std::vector<std::string> fields = Fields(line);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    // Columns are added as lines with more fields arrive.
    if (static_cast<int>(k) >= list_->GetColumnCount()) list_->InsertColumn(static_cast<long>(k), wxString());
    if (field_widths_.size() <= k) field_widths_.resize(k + 1, 0);
    // The extra "M" leaves a gap before the next column.
    const int width = list_->GetTextExtent(ToWx((fields[k] + "M").c_str())).GetWidth();
    // Columns only grow, and stay wide when the line that needed the width is dropped.
    if (width > field_widths_[k]) {
      field_widths_[k] = width;
      list_->SetColumnWidth(static_cast<int>(k), width);
    }
  }
}

void CComGuiMessageView::ClearLines() {
  lines_.clear();
  // Must go together with the columns: with old widths kept, a new column would get its width only
  // from a field wider than those.
  field_widths_.clear();
  list_->SetItemCount(0);
  list_->DeleteAllColumns();
}

// ---- properties ------------------------------------------------------------------

HRESULT CComGuiMessageView::SetLog(VARIANT log) {
  // Other types are refused without conversion. A null string counts as empty, which switches the
  // log off.
  if (log.vt != VT_BSTR) return E_FAIL;
  // The wide text names the file as the file system does, whatever the
  // ANSI code page holds.
  log_path_ = kelo::text::Utf16ToUtf8(log.bstrVal ? log.bstrVal : u"");
  if (list_) log_.SetPath(log_path_);
  return S_OK;
}

// Gives 0 while there is no window.
HRESULT CComGuiMessageView::get_Window(LONG* window) { return Out<LONG>(window, list_ ? list_->GetId() : 0); }

}  // namespace kelo::views::message
