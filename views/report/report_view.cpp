/*
 * Carries the text of a storage's stream into a text box and lets it grow with the stream.
 * SetStorage resets the box, the stream, the decoder and the line state together, because each of
 * them describes the same position in the text. Load then reads to the end, passing bytes through
 * the decoder and CReportLines into the box. Change notifications call Load again, which goes on
 * from where the last read stopped.
 */
#include "views/report/report_view.h"

#include <wx/font.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/ui/child_window.h"
#include "platform/ui/fixed_scroll_bars.h"
#include "views/common/control_support.h"
#include "views/common/wx_text.h"

namespace kelo::views::report {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_NONE;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

using kelo::views::Guarded;
using kelo::views::Out;

bool IsStorageChange(LONG type) {
  return type == STORE_CHANGE_TYPE_NONE || type == STORE_CHANGE_TYPE_UPDATE || type == STORE_CHANGE_TYPE_INSERT ||
         type == STORE_CHANGE_TYPE_DELETE;
}

}  // namespace

// The control's window: the text box itself. It keeps the control alive
// while it lives and tells it when it goes.
class CComGuiReportView::CTextBox final : public wxTextCtrl {
 public:
  CTextBox(wxWindow* parent, int id, CComGuiReportView* control, long border)
      : wxTextCtrl(parent, id, wxString(), wxDefaultPosition, parent->GetClientSize(),
                   wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL | border),
        reference_(control->GetUnknown()),
        control_(control) {
    SetFont(wxFont(
        wxFontInfo(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
    // The box is filled while its page may still be hidden.
    kelo::ui::UseFixedScrollBars(*this);
  }
  // reference_ is released only after this body has run, so the control is still alive during the
  // call even if the window held the last reference.
  ~CTextBox() override { control_->OnWindowGone(); }

 private:
  CComPtr<IUnknown> reference_;
  CComGuiReportView* control_;
};

// The lines go into the text box, positions counted in its characters.
class CComGuiReportView::CBoxLines final : public CReportTextBox {
 public:
  explicit CBoxLines(wxTextCtrl& box) : box_(box) {}
  void Append(const std::string& text) override { box_.AppendText(ToWx(text.c_str())); }
  void InsertAtTop(const std::string& text) override { box_.Replace(0, 0, ToWx(text.c_str())); }
  void RemoveFromTop(const std::string& text) override {
    // The length is taken after the same conversion InsertAtTop uses, since a character may take
    // more than one byte in text.
    box_.Remove(0, static_cast<long>(ToWx(text.c_str()).length()));
  }

 private:
  wxTextCtrl& box_;
};

CComGuiReportView::CComGuiReportView() { AddConnectionPoint(&events_); }

CComGuiReportView::~CComGuiReportView() { advice_.UnadviseAll(); }

HRESULT CComGuiReportView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  if (box_) return E_UNEXPECTED;
  return Guarded([&] {
    box_ = kelo::ui::MakeChildWindow<CTextBox>(parent, id, this, BorderStyle());
    // lines_ refers to *box_lines_, which refers to the box, so they are built in this order and
    // OnWindowGone drops them in reverse.
    box_lines_ = std::make_unique<CBoxLines>(*box_);
    lines_ = std::make_unique<CReportLines>(*box_lines_);
    *window = box_;
    return S_OK;
  });
}

wxWindow* CComGuiReportView::GetControlWindow() { return box_; }
wxWindow* CComGuiReportView::StockWindow() const { return box_; }
wxTextCtrl* CComGuiReportView::GetTextBox() const { return box_; }

// The control may outlive its window when others hold references. box_ is cleared first, so that a
// Load called from here on returns before it touches lines_.
void CComGuiReportView::OnWindowGone() {
  box_ = nullptr;
  lines_.reset();
  box_lines_.reset();
  advice_.UnadviseAll();
  stream_ = CKeloStream();
  decoder_ = CReportTextDecoder();
  storage_ = CKeloStorage();
}

HRESULT CComGuiReportView::SetStorage(IDispatch* storage) {
  if (!box_) return E_FAIL;
  return Guarded([&] {
    box_->Clear();
    advice_.UnadviseAll();
    stream_ = CKeloStream();
    decoder_ = CReportTextDecoder();
    // A new object forgets the unfinished line of the old text. Otherwise the next Add would
    // remove that line from the top of a box that no longer shows it.
    lines_ = std::make_unique<CReportLines>(*box_lines_);
    storage_ = CKeloStorage(static_cast<IUnknown*>(storage));
    if (storage_.IsValid()) {
      // Advised before Load, so that a stream made in between is still announced.
      if (mode_ & kModeFollowStorage) advice_.Advise(storage_.GetUnknown(), CAdviseMap::Kind::kStorage);
      Load();
    }
    return S_OK;
  });
}

// A storage's notification counts only with one of the four change types, while a stream's leads
// to Load whatever its type.
void CComGuiReportView::OnChanged(CAdviseMap::Kind kind, LONG type) {
  if (kind == CAdviseMap::Kind::kStorage && !IsStorageChange(type)) return;
  try {
    Load();
  } catch (...) {
  }
}

void CComGuiReportView::Load() {
  if (!storage_.IsValid() || !box_) return;
  // Looked up without creating it: a storage that lacks the property shows its text in stream
  // order.
  const CKeloProperty order = storage_.GetProperty(kLineOrder, sofNoCreate);
  const bool newest_first = order.IsValid() && order.GetValueULong() == kNewestFirst;
  if (!stream_.IsValid()) {
    const CString name = storage_.GetName();
    // This and the returns below leave stream_ invalid, so the next notification tries to open the
    // stream again. That is how a stream made later is found.
    if (name.IsEmpty()) return;
    const CKeloStream opened = storage_.GetStream(name.GetString(), sofNoCreate);
    if (!opened.IsValid()) return;
    stream_ = opened.Clone();
    if (!stream_.IsValid()) return;
    // The notifications are asked for on the opened stream, while reading moves only the clone.
    // Advising before the first read leaves no gap in which appended text would go unnoticed.
    advice_.Advise(opened.GetInterface(), CAdviseMap::Kind::kStream);
    stream_.SeekToBegin();
  }
  std::vector<char> piece(kPieceSize * sizeof(char16_t));
  for (;;) {
    ULONG read = 0;
    // The end of the stream and a failed read both stop the loop. What was read stays shown, and
    // the next Load continues from the clone's position.
    if (!stream_.Read(piece.data(), static_cast<ULONG>(piece.size()), std::nullopt, &read) || read == 0) break;
    lines_->Add(decoder_.Decode(piece.data(), read), newest_first);
  }
  lines_->EndOfRead(newest_first);
}

HRESULT CComGuiReportView::SetMode(ULONG mode) {
  mode_ = mode;
  return S_OK;
}

HRESULT CComGuiReportView::GetMode(ULONG* mode) {
  if (!mode) return E_INVALIDARG;
  *mode = mode_;
  return S_OK;
}

HRESULT CComGuiReportView::SetEntry(BSTR entry) {
  entry_ = entry;
  return S_OK;
}

}  // namespace kelo::views::report
