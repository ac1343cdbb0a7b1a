// CPropertySheet: a property sheet or wizard of pages (property_page.h).
//
// A sheet shows its pages one at a time in a book; with the tree view on,
// a tree of the page captions stands beside the book on a splitter, where
// "::" in a caption makes a tree path ("Devices::Serial line"), and the
// tree's width can be read and set. A sheet has OK (1), Cancel (2), Apply
// (12321) and Help (9); a wizard Back (12323), Next (12324), Finish (12325),
// Cancel and Help, and shows which of Back, Next and Finish it offers
// through the set-wizard-buttons request (flags as in wizard_buttons.h).
// Help is shown only when asked for.
//
// The sheet does not own its pages (subclasses may); a page that is
// destroyed leaves its sheet. The sheet's children follow its size by
// their anchors; it cannot be made smaller than it was laid out.
//
// GUI thread only.
#pragma once

#include <wx/dialog.h>

#include <map>
#include <vector>

#include "kits/dialog_kit/property_page.h"
#include "kits/dialog_kit/resizable_layout.h"

class wxButton;
class wxPanel;
class wxSimplebook;
class wxSplitterWindow;
class wxStaticText;
class wxTreeCtrl;
class wxTreeEvent;

namespace kelo::dialogs {

class CPropertySheet : public wxDialog {
 public:
  enum class Mode { kSheet, kWizard };

  explicit CPropertySheet(Mode mode = Mode::kSheet);
  ~CPropertySheet() override;

  bool IsWizard() const { return mode_ == Mode::kWizard; }
  bool HasSheetWindow() const { return has_window_; }

  void SetSheetCaption(const CString& caption);
  const CString& GetSheetCaption() const { return caption_; }

  // Before the window is made: whether the tree stands beside the pages.
  void SetTreeViewMode(bool show_tree) { show_tree_ = show_tree; }
  bool IsTreeViewMode() const { return show_tree_; }
  int GetTreeWidth() const;
  void SetTreeWidth(int width);
  void SetHelpShown(bool shown) { help_shown_ = shown; }

  void AddPage(CPropertyPage* page);
  // Takes the page out (destroying its window); the page itself stays.
  void RemovePage(int index);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;

  // The page shown first; the first by default.
  void SetStartIndex(int index) { start_index_ = index; }
  int GetActiveIndex() const { return active_; }
  CPropertyPage* GetActivePage() const { return GetPage(active_); }
  // Shows the page; false when it cannot be shown or the shown one refuses
  // to be left.
  bool SetActivePage(int index);
  bool SetActivePage(const CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

  // Makes the window, shows the start page, runs OnInitDialog and the
  // modal loop: IDOK, IDCANCEL, ID_WIZFINISH or what EndDialog was given;
  // -1 when the window could not be made.
  virtual int DoModal(wxWindow* parent = nullptr);
  virtual bool CreateModeless(wxWindow* parent = nullptr);
  void EndDialog(int result);

  // Applies the wizard buttons at once on the GUI thread, and posts the
  // request too, applied again when it is delivered.
  void SetWizardButtons(unsigned flags);
  unsigned GetWizardButtons() const { return applied_flags_; }
  // Shows or hides a button.
  void ShowButton(int id, bool shown);
  wxButton* GetButton(int id) const;
  void SetButtonText(int id, const CString& text);
  // As if the user pressed the button: false when it is missing, hidden or
  // disabled, or while the work of a button pressed before still runs.
  bool PressButton(int id);

  wxSimplebook* GetBook() const { return book_; }
  wxTreeCtrl* GetTree() const { return tree_; }

 protected:
  // Runs once the window is made and the start page shown; false ends the
  // sheet with -1.
  virtual bool OnInitDialog() { return true; }
  // Runs before the sheet ends (modal end or modeless close).
  virtual void OnDestroySheet() {}
  // Whether the tree may select the page at that index.
  virtual bool CanSelectPage(int index) { return true; }
  // Whether Cancel may throw away what the pages hold unapplied.
  virtual bool CanDiscardChanges() { return true; }
  // Applies the flags of a set-wizard-buttons request to the buttons.
  virtual void ApplyWizardButtons(unsigned flags);
  // The parent to use: the given one, else the main window.
  static wxWindow* OwnerOf(wxWindow* parent);
  CResizableLayout& GetLayout() { return layout_; }

 private:
  friend class CPropertyPage;
  bool CreateSheetWindow(wxWindow* parent);
  void CreateButtons(wxWindow* parent);
  wxSize PageAreaSize() const;
  void RebuildTree();
  void OnTreeSelection(wxTreeEvent& event);
  void OnButton(int id);
  void ApplyAll(bool close);
  void Cancel();
  void MoveBy(int step, int answer);
  void DestroyPageWindow(CPropertyPage* page);
  void ForgetPage(CPropertyPage* page);
  void OnPageCaptionChanged(CPropertyPage* page);
  void UpdateApply();
  void ShowCaption();
  void KeepFocusInSheet();

  Mode mode_;
  bool has_window_ = false;
  bool show_tree_;
  bool help_shown_ = false;
  // The least width; the window widens it to what its captions need.
  int tree_width_ = 160;
  CString caption_;
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;
  int start_index_ = 0;
  unsigned applied_flags_ = 0;
  bool selecting_ = false;  // the sheet moves the tree's selection itself
  // A button's work runs; it may wait in a modal form (a password asked by
  // a page's commit), whose Enter or click may still reach the sheet.
  bool pressing_ = false;

  wxSplitterWindow* splitter_ = nullptr;
  wxTreeCtrl* tree_ = nullptr;
  wxPanel* pages_panel_ = nullptr;
  wxStaticText* page_caption_ = nullptr;
  wxSimplebook* book_ = nullptr;
  std::map<int, wxButton*> buttons_;
  CResizableLayout layout_;
};

}  // namespace kelo::dialogs
