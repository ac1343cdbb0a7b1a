#include "programs/orlan/editor/instrument_notebook.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include <memory>
#include <utility>

#include "programs/orlan/editor/editor_commands.h"
#include "programs/orlan/editor/instrument_tree.h"
#include "platform/ui/child_window.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::editor {
namespace {

using kelo::ui::Tr;

constexpr int kTabFontSize = 8;
constexpr int kTabHeightExtra = 24;

}  // namespace

IntrumentAuiNotebook::IntrumentAuiNotebook(wxWindow* parent, EditorMode mode, EditorServices services, long style)
    : wxAuiNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style),
      mode_(mode),
      services_(std::move(services)) {
  wxFont font = GetFont();
  font.SetPointSize(kTabFontSize);
  SetNormalFont(font);
  SetSelectedFont(font.Bold());
  SetTabCtrlHeight(GetTabCtrlHeight() + kTabHeightExtra);
  panel_ = kelo::ui::MakeChildWindow<InstrumentPanel>(this, mode_, services_,
                                                      [this](const DbRow& row) { OnInstrumentShown(row); });
  wxString caption;
  if (mode_ == EditorMode::kCreate || mode_ == EditorMode::kCreateFromTemplate) caption = Tr(kNewInstrumentCaption);
  if (mode_ == EditorMode::kView) caption = Tr(kNoInstrumentCaption);
  AddPage(panel_, caption, true);
  Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &IntrumentAuiNotebook::OnPageChanged, this);
}

void IntrumentAuiNotebook::SelectInstrument(std::int64_t id, bool show, bool force) {
  selected_id_ = id;
  if (!show) return;
  if (id != panel_->shown_id() || force) panel_->ShowInstrument(id);
}

void IntrumentAuiNotebook::OnInstrumentShown(const DbRow& row) {
  row_ = row;
  RemoveContentPage();
  if (row_.GetInteger("InstrIsContainer") != 0) CreateContentPage();
  if (!row_.empty()) SetPageText(0, wxString::FromUTF8(row_.GetString("InstrName")));
}

void IntrumentAuiNotebook::CreateContentPage() {
  if (content_page_ != nullptr) return;
  Freeze();
  content_page_ = kelo::ui::MakeChildWindow<wxPanel>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                    wxTAB_TRAVERSAL, "panel");
  content_page_->SetBackgroundColour(*wxWHITE);
  tree_ = kelo::ui::MakeChildWindow<InstrumentTree>(content_page_, services_);
  tree_->SetDisplayOnly(mode_ == EditorMode::kEdit);
  auto sizer = std::make_unique<wxBoxSizer>(wxVERTICAL);
  sizer->Add(tree_, 1, wxEXPAND);
  content_page_->SetSizer(sizer.release());  // the page owns its sizer
  tree_->LoadRoot(row_.GetInteger("InstrID"));
  AddPage(content_page_, Tr(kContentCaption), false);
  Thaw();
}

void IntrumentAuiNotebook::RefreshContent() {
  if (tree_ != nullptr) tree_->LoadRoot(row_.GetInteger("InstrID"));
}

void IntrumentAuiNotebook::RemoveContentPage() {
  if (content_page_ == nullptr) return;
  const int index = GetPageIndex(content_page_);
  tree_ = nullptr;
  content_page_ = nullptr;
  if (index != wxNOT_FOUND) DeletePage(static_cast<size_t>(index));
}

void IntrumentAuiNotebook::OnPageChanged(wxAuiNotebookEvent& event) {
  event.Skip();
  const int index = event.GetSelection();
  if (index == wxNOT_FOUND) return;
  const wxString caption = GetPageText(static_cast<size_t>(index));
  if (caption.empty() || !services_.notify) return;
  services_.notify(kNoticePageSelected, index, caption.utf8_string());
}

}  // namespace kelo::orlan::editor
