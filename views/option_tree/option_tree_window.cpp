/*
 * Joins the row list and the description pane around one COptionTree, which both children share.
 * The tree reports back through callbacks that repaint the children, update the scroll range and
 * ask about the focus. Layout gives the pane its height at the bottom and the rest to the list,
 * and focus arriving at this window is passed on to the list.
 */
#include "views/option_tree/option_tree_window.h"

#include <wx/event.h>

#include <algorithm>

#include "platform/ui/child_window.h"
#include "views/option_tree/option_fonts.h"
#include "views/option_tree/option_tree_info.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

COptionTreeWindow::COptionTreeWindow(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                                     unsigned options)
    : wxWindow(parent, id, position, size, wxTAB_TRAVERSAL) {
  COptionFonts::Acquire();
  tree_.SetOptions(options);
  tree_.SetSystemColours(SystemColourWx);
  list_ = kelo::ui::MakeChildWindow<COptionTreeList>(*this, tree_);
  info_ = kelo::ui::MakeChildWindow<COptionTreeInfo>(this, tree_);
  // Set only after both children exist, because the callbacks use them without a check.
  tree_.SetView({[this] {
                   list_->Refresh(false);
                   info_->Refresh(false);
                 },
                 [this] { list_->UpdateScrollRange(); }, [this] { return HasFocusWithin(); }});
  Bind(wxEVT_SIZE, &COptionTreeWindow::OnSize, this);
  Bind(wxEVT_SET_FOCUS, &COptionTreeWindow::OnSetFocus, this);
  // A click on the description gives the keyboard to the rows it describes.
  info_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) { list_->SetFocus(); });
  info_->Show((options & kOptionShowInfo) != 0);
  LayOut();
}

COptionTreeWindow::~COptionTreeWindow() {
  // The rows' editors are children of the list: the rows go first.
  tree_.SetView({});
  // With the view and the notifications detached, deleting the rows calls back neither into this
  // window nor to the owner.
  tree_.SetNotify(false, nullptr);
  tree_.DeleteAllItems();
  // Balances the Acquire in the constructor.
  COptionFonts::Release();
}

wxWindow* COptionTreeWindow::GetEditorParent() const { return list_; }

void COptionTreeWindow::ShowInfoWindow(bool on) {
  tree_.SetOption(kOptionShowInfo, on);
  info_->Show(on);
  LayOut();
}

void COptionTreeWindow::DisableInput(bool disabled) {
  tree_.DisableInput(disabled);
  // Disables the parent, not only this window.
  if (GetParent()) GetParent()->Enable(!disabled);
}

void COptionTreeWindow::LayOut() {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  if ((tree_.GetOptions() & kOptionShowInfo) && info_) {
    const int info_height = InfoHeight(size);
    info_->SetSize(0, size.y - info_height, size.x, info_height);
    list_->SetSize(0, 0, size.x, size.y - info_height);
  } else {
    list_->SetSize(0, 0, size.x, size.y);
  }
  Refresh(false);
}

int COptionTreeWindow::InfoHeight(const wxSize& size) const {
  // The pane grows to hold the longest description whole, but leaves the
  // rows at least half of the window.
  const int least = GetOptionMetricPixels(kMetricInfoHeight);
  // With a least height of 50, a window 300 high allows up to 150. One 80 high would allow 40, so
  // std::max lifts that to 50 and keeps the clamp's bounds in order.
  const int most = std::max(least, size.y / 2);
  return std::clamp(info_->GetFittingHeight(size.x), least, most);
}

void COptionTreeWindow::OnSize(wxSizeEvent& event) {
  LayOut();
  event.Skip();
}

void COptionTreeWindow::OnSetFocus(wxFocusEvent&) {
  // Focus can arrive before the first paint has built the visible rows.
  if (tree_.GetVisible().empty()) tree_.RebuildVisible();
  if (COptionTreeItem* selected = tree_.GetSelection()) {
    tree_.SelectItem(selected);
  } else {
    tree_.SelectFirst();
  }
  list_->SetFocus();
}

void COptionTreeWindow::NextControl(bool forward) {
  Navigate(forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward);
}

void COptionTreeWindow::PostEnterToParent() {
  if (!GetParent()) return;
  auto* enter = new wxKeyEvent(wxEVT_KEY_DOWN);
  enter->m_keyCode = WXK_RETURN;
  enter->SetEventObject(this);
  // wxQueueEvent takes ownership of the heap event and delivers it later, after the current key
  // handling has returned.
  wxQueueEvent(GetParent(), enter);
}

bool COptionTreeWindow::HasFocusWithin() const {
  // Walks up from the focused window, so focus in the list, the pane or an open editor counts as
  // well.
  for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
    if (focus == this) return true;
  }
  return false;
}

bool COptionTreeWindow::Enable(bool enable) {
  // The tree keeps its own enabled state, which the list reads when choosing colours.
  tree_.SetEnabled(enable);
  const bool changed = wxWindow::Enable(enable);
  Refresh(false);
  return changed;
}

}  // namespace kelo::views::option_tree
