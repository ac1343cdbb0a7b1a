/*
 * Builds the sheet or wizard window around a list of page pointers and runs it until it is closed.
 * Pages are added first; CreateSheetWindow then measures them and lays out tree, book and buttons,
 * and DoModal or CreateModeless shows the start page. The tree, the wizard buttons and callers all
 * change pages through SetActivePage, which lets the old page refuse to leave and the new one
 * refuse to show. Button clicks meet in OnButton, and OK, Finish and Cancel end in EndDialog.
 * active_ is an index into pages_, or -1 when no page is shown, so it must be adjusted whenever
 * the list changes.
 */
#include "kits/dialog_kit/property_sheet.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/simplebook.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/settings.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/thread.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <memory>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/wizard_buttons.h"

namespace kelo::dialogs {
namespace {

// Room the tree keeps right of a label's text for its selection frame.
constexpr int kTreeLabelMargin = 4;

// The page index a tree node shows.
class PageNode : public wxTreeItemData {
 public:
  explicit PageNode(int index) : index(index) {}
  int index;
};

// Gives -1 for an invalid item and for a node that only groups others, since such a node carries
// no PageNode.
int PageIndexOf(wxTreeCtrl* tree, const wxTreeItemId& item) {
  auto* node = item.IsOk() ? dynamic_cast<PageNode*>(tree->GetItemData(item)) : nullptr;
  return node ? node->index : -1;
}

// The first page at or below the node.
int FirstPageBelow(wxTreeCtrl* tree, const wxTreeItemId& item) {
  const int own = PageIndexOf(tree, item);
  if (own >= 0) return own;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk(); child = tree->GetNextChild(item, cookie)) {
    // Depth first, so a click on the group "Devices" opens the first page below it, however deep
    // that page lies.
    const int below = FirstPageBelow(tree, child);
    if (below >= 0) return below;
  }
  return -1;
}

// Compares direct children only: the same text may stand under different parents and mean
// different groups.
wxTreeItemId FindNode(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& text) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
       child = tree->GetNextChild(parent, cookie)) {
    if (tree->GetItemText(child) == text) return child;
  }
  return wxTreeItemId();
}

// Searches the whole subtree but does not test the parent itself, so the hidden root can be passed
// in.
wxTreeItemId FindPageNode(wxTreeCtrl* tree, const wxTreeItemId& parent, int index) {
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
       child = tree->GetNextChild(parent, cookie)) {
    if (PageIndexOf(tree, child) == index) return child;
    wxTreeItemId below = FindPageNode(tree, child, index);
    if (below.IsOk()) return below;
  }
  return wxTreeItemId();
}

// "Devices:: Serial line" gives {"Devices", "Serial line"}. The result has at least one part, as
// an empty caption gives one empty string; ShowCaption relies on this when it takes back().
std::vector<wxString> CaptionPath(const CString& caption) {
  std::vector<wxString> parts;
  wxString rest = ToWx(caption);
  for (;;) {
    const int at = rest.Find("::");
    if (at == wxNOT_FOUND) break;
    parts.push_back(rest.Left(at).Strip(wxString::both));
    rest = rest.Mid(at + 2);
  }
  parts.push_back(rest.Strip(wxString::both));
  return parts;
}

// The tree's width at which no caption of the pages is cut: each label's
// text in the tree's font, placed at the indent of its depth, within the
// tree's border and beside the scroll bar that many pages bring.
int TreeWidthForCaptions(wxTreeCtrl* tree, const std::vector<CPropertyPage*>& pages) {
  int widest = 0;
  for (const CPropertyPage* page : pages) {
    const std::vector<wxString> path = CaptionPath(page->GetCaption());
    for (size_t depth = 0; depth < path.size(); ++depth) {
      // The root is hidden, so the top labels stand one indent in.
      const int left = static_cast<int>(depth + 1) * static_cast<int>(tree->GetIndent()) +
                       static_cast<int>(tree->GetSpacing());
      // With an indent of 15 and a spacing of 18, a label at depth 1 starts at 2 * 15 + 18 = 48; a
      // text 90 wide then needs 48 + 90 + 4 = 142.
      widest = std::max(widest, left + tree->GetTextExtent(path[depth]).x + kTreeLabelMargin);
    }
  }
  return widest + 2 * tree->GetWindowBorderSize().x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree);
}

// One row of the tables in CreateButtons: the id serves as the window id and as the key in
// buttons_, the text as the number of the label to load.
struct ButtonSpec {
  int id;
  unsigned text;
};

}  // namespace

// The window itself is not made here but in CreateSheetWindow, so the tree, help and page settings
// can still change after construction.
CPropertySheet::CPropertySheet(Mode mode) : mode_(mode), show_tree_(mode == Mode::kSheet) {}

// ForgetPage erases the page it is given, which ends the loop; going from the back leaves the
// other indexes alone.
CPropertySheet::~CPropertySheet() {
  // Pages that outlive the sheet keep nothing of it.
  while (!pages_.empty()) ForgetPage(pages_.back());
}

wxWindow* CPropertySheet::OwnerOf(wxWindow* parent) {
  if (parent) return parent;
  IDialogServices* services = GetDialogServices();
  return services ? services->GetMainWindow() : nullptr;
}

// Before the window exists the caption is only stored, and CreateSheetWindow hands it to Create.
void CPropertySheet::SetSheetCaption(const CString& caption) {
  caption_ = caption;
  if (has_window_) SetTitle(ToWx(caption));
}

// Once the splitter is in use the user may have dragged the sash, so its position counts and not
// the stored width.
int CPropertySheet::GetTreeWidth() const {
  if (splitter_ && splitter_->IsSplit()) return splitter_->GetSashPosition();
  return tree_width_;
}

// Negative widths become 0. A width set before the window is made is a lower bound, because
// CreateSheetWindow raises it to what the captions need.
void CPropertySheet::SetTreeWidth(int width) {
  tree_width_ = std::max(width, 0);
  if (splitter_ && splitter_->IsSplit()) splitter_->SetSashPosition(tree_width_);
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (!page || GetPageIndex(page) >= 0) return;
  // A page belongs to one sheet at a time. The old sheet must let go first: ForgetPage destroys
  // the window made there and clears property_sheet_, which is set anew below.
  if (page->property_sheet_) page->property_sheet_->ForgetPage(page);
  page->property_sheet_ = this;
  pages_.push_back(page);
  if (tree_) RebuildTree();
}

void CPropertySheet::RemovePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (page) ForgetPage(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

// Also the test for membership: a null page or one of another sheet gives -1.
int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  auto found = std::find(pages_.begin(), pages_.end(), page);
  return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void CPropertySheet::DestroyPageWindow(CPropertyPage* page) {
  wxWindow* window = page->window_;
  if (!window) return;
  // The page drops its pointer before the window goes, so nothing that runs during the removal
  // finds a dying window through it.
  page->ForgetWindow();
  if (book_) {
    const int at = book_->FindPage(window);
    // RemovePage only takes the window out of the book and does not delete it; that is left to
    // Destroy below.
    if (at != wxNOT_FOUND) book_->RemovePage(static_cast<size_t>(at));
  }
  window->Destroy();
}

void CPropertySheet::ForgetPage(CPropertyPage* page) {
  const int index = GetPageIndex(page);
  if (index < 0) return;
  DestroyPageWindow(page);
  pages_.erase(pages_.begin() + index);
  page->property_sheet_ = nullptr;
  // Keeps active_ on the same page: with page 3 active, removing page 1 makes it 2. When the
  // active page itself goes, no other is chosen in its place.
  if (active_ == index) {
    active_ = -1;
  } else if (active_ > index) {
    --active_;
  }
  if (tree_) RebuildTree();
}

// A wizard has no Apply button, so there this does nothing. In a sheet, Apply is enabled as long
// as one page or more is modified.
void CPropertySheet::UpdateApply() {
  wxButton* apply = GetButton(ID_APPLY_NOW);
  if (!apply) return;
  apply->Enable(std::any_of(pages_.begin(), pages_.end(), [](const CPropertyPage* page) { return page->IsModified(); }));
}

void CPropertySheet::OnPageCaptionChanged(CPropertyPage* page) {
  // A new caption can move the page to another group, so the whole tree is built again and not
  // just one label changed.
  if (tree_) RebuildTree();
  if (page == GetActivePage()) ShowCaption();
}

// Width and height are taken separately: pages of 300 x 200 and 250 x 260 give an area of 300 x
// 260, which fits both.
wxSize CPropertySheet::PageAreaSize() const {
  wxSize area;
  for (CPropertyPage* page : pages_) {
    const wxSize wanted = page->GetPreferredSize();
    area.x = std::max(area.x, wanted.x);
    area.y = std::max(area.y, wanted.y);
  }
  if (pages_.empty()) area = DefaultPageSize();
  return area;
}

// Works from the inside out: the pages give the content size, that gives the button row, and both
// give the client size. Pages must therefore be added before the call to count in the layout. A
// second call changes nothing.
bool CPropertySheet::CreateSheetWindow(wxWindow* parent) {
  if (has_window_) return true;
  if (!Create(OwnerOf(parent), wxID_ANY, ToWx(caption_), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)) {
    return false;
  }
  has_window_ = true;
  SetBackgroundColour(*wxWHITE);
  const CDynamicDialogTemplateExt measure;
  const BaseUnits units = measure.GetBaseUnits();
  const int margin = CDynamicDialogTemplateExt::UnitsToPixelsX(CDynamicDialogTemplateExt::GetMetric(0), units);
  const wxSize area = PageAreaSize();

  // The pages, with their caption in a sheet.
  wxWindow* content = nullptr;
  wxWindow* pages_parent = this;
  if (show_tree_) {
    splitter_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxSP_LIVE_UPDATE | wxSP_3DSASH | wxSP_NO_XP_THEME);
    splitter_->SetMinimumPaneSize(margin * 4);
    tree_ = new wxTreeCtrl(splitter_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    pages_parent = splitter_;
    content = splitter_;
    tree_width_ = std::max(tree_width_, TreeWidthForCaptions(tree_, pages_));
  }
  pages_panel_ = new wxPanel(pages_parent, wxID_ANY);
  pages_panel_->SetBackgroundColour(*wxWHITE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  if (!IsWizard()) {
    page_caption_ = new wxStaticText(pages_panel_, wxID_ANY, wxString());
    page_caption_->SetFont(page_caption_->GetFont().Bold().Larger());
    column->Add(page_caption_, 0, wxEXPAND | wxBOTTOM, margin);
  }
  book_ = new wxSimplebook(pages_panel_, wxID_ANY, wxDefaultPosition, area);
  book_->SetBackgroundColour(*wxWHITE);
  column->Add(book_, 1, wxEXPAND);
  pages_panel_->SetSizer(column);
  // The minimum of the column, and not the area alone, because in a sheet the caption line and its
  // margin stand above the book.
  const wxSize pages_size = column->GetMinSize();
  if (!content) content = pages_panel_;

  wxSize content_size = pages_size;
  if (splitter_) {
    content_size.x += tree_width_ + splitter_->GetSashSize();
    splitter_->SplitVertically(tree_, pages_panel_, tree_width_);
    splitter_->SetSashGravity(0.0);
  }
  // A wizard's pages come without a margin of their own; the frame gives
  // both kinds the same one.
  const int inset = margin;
  content->SetSize(inset, inset, content_size.x, content_size.y);

  // The buttons under the pages, right-aligned.
  CreateButtons(this);
  int button_width = 0, button_height = 0;
  // The buttons share one size, that of the widest and tallest label, so the row below can be
  // placed in equal steps.
  for (auto& [id, button] : buttons_) {
    button_width = std::max(button_width, button->GetBestSize().x);
    button_height = std::max(button_height, button->GetBestSize().y);
  }
  int row_top = inset + content_size.y + margin;
  wxStaticLine* line = nullptr;
  if (IsWizard()) {
    line = new wxStaticLine(this, wxID_ANY, wxPoint(0, row_top), wxSize(content_size.x + 2 * inset, -1));
    row_top += line->GetSize().y + margin;
  }
  const wxSize client(content_size.x + 2 * inset, row_top + button_height + margin);
  SetClientSize(client);
  // Listed from right to left, as the loop places them. With a client width of 500, a margin of 10
  // and buttons 80 wide, the first stands at 410 and the next at 320.
  const std::vector<int> order =
      IsWizard() ? std::vector<int>{IDHELP, IDCANCEL, ID_WIZNEXT, ID_WIZBACK}
                 : std::vector<int>{IDHELP, ID_APPLY_NOW, IDCANCEL, IDOK};
  int right = client.x - margin;
  for (int id : order) {
    wxButton* button = GetButton(id);
    if (!button || (id == IDHELP && !help_shown_)) continue;
    right -= button_width;
    button->SetSize(right, row_top, button_width, button_height);
    // Finish gets the same place as Next, since ApplyWizardButtons shows only one of the two.
    if (id == ID_WIZNEXT) GetButton(ID_WIZFINISH)->SetSize(right, row_top, button_width, button_height);
    right -= margin;
  }
  if (!help_shown_) GetButton(IDHELP)->Hide();

  layout_.SetParent(this);
  layout_.AddAnchor(content, kTopLeft, kBottomRight);
  if (line) layout_.AddAnchor(line, kBottomLeft, kBottomRight);
  for (auto& [id, button] : buttons_) layout_.AddAnchor(button, kBottomRight);
  SetMinClientSize(client);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    layout_.ArrangeLayout();
    event.Skip();
  });
  // Button events travel up from child windows, so this one handler serves the whole row. Clicks
  // on buttons inside a page can arrive too; OnButton ignores ids it does not know.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnButton(event.GetId()); });
  // The event is not skipped, so the close box alone does not close the sheet: Cancel decides, and
  // a page can refuse.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
  // After the toolkit's own choice of the first focus, which finds nothing
  // on a page of texts only.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (event.IsShown()) CallAfter([this] { KeepFocusInSheet(); });
    event.Skip();
  });
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      // Returning without Skip uses up the key, so the dialog's own Escape handling does not
      // follow with a second cancel.
      Cancel();
      return;
    }
    event.Skip();
  });
  Bind(EVT_KELO_MESSAGE, [this](wxThreadEvent& event) {
    if (static_cast<unsigned>(event.GetId()) == PSM_SETWIZBUTTONS) {
      ApplyWizardButtons(static_cast<unsigned>(event.GetExtraLong()));
    } else {
      // Handlers bound earlier, such as one from a derived class's constructor, are reached only
      // if this one skips the event.
      event.Skip();
    }
  });
  if (tree_) {
    // Built before the handler is bound and before a page is active, so filling the tree cannot
    // switch pages.
    RebuildTree();
    tree_->Bind(wxEVT_TREE_SEL_CHANGED, &CPropertySheet::OnTreeSelection, this);
  }
  if (IsWizard()) ApplyWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return true;
}

// Only makes the buttons of the mode at hand; GetButton gives null for the others, which callers
// must expect. Size and place are set later by CreateSheetWindow.
void CPropertySheet::CreateButtons(wxWindow* parent) {
  const std::vector<ButtonSpec> specs =
      IsWizard() ? std::vector<ButtonSpec>{{ID_WIZBACK, kTextBack}, {ID_WIZNEXT, kTextNext}, {ID_WIZFINISH, kTextFinish},
                                           {IDCANCEL, kTextSheetCancel}, {IDHELP, kTextHelp}}
                 : std::vector<ButtonSpec>{{IDOK, kTextSheetOk}, {IDCANCEL, kTextSheetCancel},
                                           {ID_APPLY_NOW, kTextApply}, {IDHELP, kTextHelp}};
  for (const ButtonSpec& spec : specs) buttons_[spec.id] = new wxButton(parent, spec.id, ToWx(LoadDialogText(spec.text)));
  if (!IsWizard()) {
    GetButton(IDOK)->SetDefault();
    GetButton(ID_APPLY_NOW)->Disable();
  }
}

// Needs tree_. Adding and selecting items raises selection events, which selecting_ makes
// OnTreeSelection ignore while the tree is being filled.
void CPropertySheet::RebuildTree() {
  selecting_ = true;
  tree_->DeleteAllItems();
  const wxTreeItemId root = tree_->AddRoot(wxString());
  for (int index = 0; index < GetPageCount(); ++index) {
    wxTreeItemId node = root;
    const std::vector<wxString> path = CaptionPath(pages_[static_cast<size_t>(index)]->GetCaption());
    for (size_t part = 0; part < path.size(); ++part) {
      const bool leaf = part + 1 == path.size();
      // Groups are shared, so "Devices::Serial line" and "Devices::Printer" hang under one
      // "Devices". The last part always gets a node of its own, so two pages with equal captions
      // both stay reachable.
      wxTreeItemId child = leaf ? wxTreeItemId() : FindNode(tree_, node, path[part]);
      // The tree deletes an item's data with the item.
      if (!child.IsOk()) child = tree_->AppendItem(node, path[part], -1, -1, leaf ? std::make_unique<PageNode>(index).release() : nullptr);
      node = child;
    }
  }
  tree_->ExpandAll();
  if (active_ >= 0) {
    const wxTreeItemId shown = FindPageNode(tree_, root, active_);
    if (shown.IsOk()) tree_->SelectItem(shown);
  }
  selecting_ = false;
}

void CPropertySheet::OnTreeSelection(wxTreeEvent& event) {
  if (selecting_) return;
  const int index = FirstPageBelow(tree_, event.GetItem());
  if (index < 0) return;
  // A page barred by CanSelectPage is not even tried. The way back is put off with CallAfter so
  // that the selection does not change again inside the tree's own event.
  if (!CanSelectPage(index) || !SetActivePage(index)) {
    // The tree goes back to the page that is shown.
    CallAfter([this] {
      if (!tree_) return;
      selecting_ = true;
      const wxTreeItemId shown = FindPageNode(tree_, tree_->GetRootItem(), active_);
      if (shown.IsOk()) tree_->SelectItem(shown);
      selecting_ = false;
    });
  }
}

// Returns true at once for the page already shown, without running its hooks again. Before the
// window exists the index is only remembered for DoModal or CreateModeless.
bool CPropertySheet::SetActivePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page) return false;
  if (index == active_) return true;
  if (!has_window_) {
    start_index_ = index;
    return true;
  }
  CPropertyPage* shown = GetActivePage();
  // The shown page is asked first, while nothing has changed yet, so its refusal needs no undoing.
  if (shown && !shown->OnKillActive()) return false;
  // Page windows are made on the first visit. Hence a page without a window has never been shown,
  // which ApplyAll and Cancel rely on to pass it over.
  if (!page->window_ && !page->MakeWindow(book_)) return false;
  if (book_->FindPage(page->window_) == wxNOT_FOUND) book_->AddPage(page->window_, wxString());
  const int previous = active_;
  // Set before OnSetActive so that a hook which asks the sheet for the active page, or updates the
  // wizard buttons, already meets the new one.
  active_ = index;
  book_->ChangeSelection(static_cast<size_t>(book_->FindPage(page->window_)));
  if (!page->OnSetActive()) {
    // The new page refused, so index and book go back to the page before. The caption and the tree
    // have not been touched yet.
    active_ = previous;
    if (shown && shown->window_) book_->ChangeSelection(static_cast<size_t>(book_->FindPage(shown->window_)));
    return false;
  }
  ShowCaption();
  // While the sheet is still hidden no window in it can take the focus; the show handler sees to
  // it later.
  if (IsShown()) KeepFocusInSheet();
  if (tree_) {
    selecting_ = true;
    const wxTreeItemId node = FindPageNode(tree_, tree_->GetRootItem(), active_);
    if (node.IsOk()) tree_->SelectItem(node);
    selecting_ = false;
  }
  return true;
}

namespace {

// IsShownOnScreen also looks at the parents, so a control on a page that is not in view does not
// count.
bool CanTakeFocus(const wxWindow* window) {
  return window && window->IsShownOnScreen() && window->IsEnabled() && window->AcceptsFocus();
}

}  // namespace

// The sheet's keys (Escape above all) reach it only through a focused
// window inside it; a page of texts only takes none, and a page's panel
// that holds the focus itself passes no key on. Then the button that goes
// on takes it: a list focused instead would choose its first entry.
void CPropertySheet::KeepFocusInSheet() {
  wxWindow* focused = wxWindow::FindFocus();
  if (focused && CanTakeFocus(focused) && !wxDynamicCast(focused, wxPanel) && wxGetTopLevelParent(focused) == this)
    return;
  // The first that can take the focus wins: a hidden or disabled Next is passed over for Finish,
  // and a sheet, having neither, goes on to OK.
  for (int id : {ID_WIZNEXT, ID_WIZFINISH, IDOK, IDCANCEL}) {
    if (wxButton* button = GetButton(id); CanTakeFocus(button)) {
      button->SetFocus();
      return;
    }
  }
}

// Shows only the last part of the path, "Serial line" for "Devices::Serial line". A wizard has no
// caption text.
void CPropertySheet::ShowCaption() {
  if (!page_caption_) return;
  CPropertyPage* page = GetActivePage();
  page_caption_->SetLabelText(page ? CaptionPath(page->GetCaption()).back() : wxString());
}

int CPropertySheet::DoModal(wxWindow* parent) {
  if (!CreateSheetWindow(parent)) return -1;
  // A start index out of range is pulled in: 7 with three pages becomes 2. Without pages it
  // becomes 0, SetActivePage returns false and the sheet opens empty.
  SetActivePage(std::clamp(start_index_, 0, std::max(GetPageCount() - 1, 0)));
  if (!OnInitDialog()) {
    // Called here as well, so that a derived class sees its closing hook even when the sheet ends
    // before the modal loop.
    OnDestroySheet();
    return -1;
  }
  if (GetParent()) CentreOnParent();
  return ShowModal();
}

bool CPropertySheet::CreateModeless(wxWindow* parent) {
  if (!CreateSheetWindow(parent)) return false;
  SetActivePage(std::clamp(start_index_, 0, std::max(GetPageCount() - 1, 0)));
  if (!OnInitDialog()) return false;
  Show();
  return true;
}

void CPropertySheet::EndDialog(int result) {
  // Comes first, while the windows still stand and their sizes and positions can be read.
  OnDestroySheet();
  if (IsModal()) {
    EndModal(result);
  } else {
    // A modeless sheet is only hidden, not destroyed; the object and its pages remain with whoever
    // made it.
    SetReturnCode(result);
    Hide();
  }
}

void CPropertySheet::SetWizardButtons(unsigned flags) {
  // Posted alone, the request left a page just made active with the
  // buttons of the page before until it was delivered, and a click on a
  // Next enabled meanwhile went nowhere. On the windows' thread the buttons
  // follow at once as well; the posted request still comes after any made
  // before it, so the last one asked for is the one that stands.
  if (wxThread::IsMain()) ApplyWizardButtons(flags);
  PostKeloMessage(this, PSM_SETWIZBUTTONS, static_cast<long>(flags));
}

void CPropertySheet::ApplyWizardButtons(unsigned flags) {
  applied_flags_ = flags;
  wxButton* back = GetButton(ID_WIZBACK);
  wxButton* next = GetButton(ID_WIZNEXT);
  wxButton* finish = GetButton(ID_WIZFINISH);
  if (!back || !next || !finish) return;
  back->Enable((flags & PSWIZB_BACK) != 0);
  // Either finish flag puts Finish in the place of Next. PSWIZB_BACK with PSWIZB_DISABLEDFINISH
  // thus shows an enabled Back and a greyed Finish.
  const bool finishing = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  next->Show(!finishing);
  next->Enable((flags & PSWIZB_NEXT) != 0);
  finish->Show(finishing);
  finish->Enable((flags & PSWIZB_FINISH) != 0);
  // The focused Next may have gone with the change.
  if (IsShown()) KeepFocusInSheet();
}

void CPropertySheet::ShowButton(int id, bool shown) {
  if (wxButton* button = GetButton(id)) button->Show(shown);
}

wxButton* CPropertySheet::GetButton(int id) const {
  auto found = buttons_.find(id);
  return found == buttons_.end() ? nullptr : found->second;
}

void CPropertySheet::SetButtonText(int id, const CString& text) {
  if (wxButton* button = GetButton(id)) button->SetLabel(ToWx(text));
}

// True means that the button's work was run, not that the page agreed to it.
bool CPropertySheet::PressButton(int id) {
  wxButton* button = GetButton(id);
  if (!button || !button->IsShown() || !button->IsEnabled() || pressing_) return false;
  OnButton(id);
  return true;
}

void CPropertySheet::OnButton(int id) {
  // A second press would run the page's commit again from inside the
  // first: a second certificate, a second record of what was typed.
  if (pressing_) return;
  pressing_ = true;
  // Clears the flag on each way out, an exception included. It holds a reference into the sheet,
  // so the sheet must not be deleted while a button's work runs.
  struct Done {
    bool& pressing;
    ~Done() { pressing = false; }
  } done{pressing_};
  CPropertyPage* page = GetActivePage();
  switch (id) {
    case IDOK: ApplyAll(true); break;
    case ID_APPLY_NOW: ApplyAll(false); break;
    case IDCANCEL: Cancel(); break;
    case IDHELP:
      if (page) page->OnHelp();
      break;
    case ID_WIZBACK:
      // The page's hook runs before MoveBy looks at the list, so it is called on the first page as
      // well, where there is nothing to go back to.
      if (page) MoveBy(-1, page->OnWizardBack());
      break;
    case ID_WIZNEXT:
      if (page) MoveBy(+1, page->OnWizardNext());
      break;
    case ID_WIZFINISH:
      if (page && page->OnWizardFinish()) EndDialog(ID_WIZFINISH);
      break;
    default: break;
  }
}

// An answer other than kPageStay moves by one step. Past either end GetPage finds no page, and the
// shown one stays.
void CPropertySheet::MoveBy(int step, int answer) {
  if (answer == kPageStay) return;
  SetActivePage(active_ + step);
}

void CPropertySheet::ApplyAll(bool close) {
  for (int index = 0; index < GetPageCount(); ++index) {
    CPropertyPage* page = pages_[static_cast<size_t>(index)];
    if (!page->window_) continue;
    if (!page->OnApply()) {
      // The first refusal stops the run and brings that page forward. Pages before it have already
      // applied, and the sheet stays open.
      SetActivePage(index);
      return;
    }
  }
  if (wxButton* apply = GetButton(ID_APPLY_NOW)) apply->Disable();
  if (close) EndDialog(IDOK);
}

void CPropertySheet::Cancel() {
  CPropertyPage* page = GetActivePage();
  // Both questions come before any page is told, so a refusal leaves the pages as they were.
  if (!CanDiscardChanges()) return;
  if (page && !page->OnQueryCancel()) return;
  // Runs over a copy, so the loop stays valid if a page's OnCancel changes the sheet's list.
  for (CPropertyPage* each : std::vector<CPropertyPage*>(pages_)) {
    if (each->window_) each->OnCancel();
  }
  EndDialog(IDCANCEL);
}

}  // namespace kelo::dialogs
