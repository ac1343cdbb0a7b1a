// CPropertySheetDynamic: the base of every settings sheet and of the
// wizards whose pages are dynamic (property_page_dynamic.h).
//
// It runs fixed steps around its modal loop (PrepareModal: the tree's
// width from the profile, then CreatePages; FinishModal: the main window is
// asked to commit), owns and deletes its pages, decides which of Back, Next
// and Finish a wizard offers (wizard_buttons.h), keeps the value store the
// pages share, keeps its placement and tree width in the profile section
// GetStateSection names ("WindowPlacement", "TreeWidth"), and shows a busy
// cursor while a page works.
//
// Options: bit 0 Finish reads string 8001 instead of 8005; bit 1 Back is
// shown only when there is a previous page (the default); bit 2 every page
// must report itself complete before Back, Next and Finish are offered.
//
// GUI thread only; the busy count is not locked.
#pragma once

#include <memory>

#include "platform/corelib/variants/map_values.h"
#include "kits/dialog_kit/property_page_dynamic.h"
#include "kits/dialog_kit/property_sheet.h"

namespace kelo::dialogs {

inline constexpr char kTreeWidthValue[] = "TreeWidth";
// What FinishModal asks the main window to commit: every kind of data.
inline constexpr UINT kCommitAll = 15;

class CPropertySheetDynamic : public CPropertySheet {
 public:
  explicit CPropertySheetDynamic(Mode mode = Mode::kSheet);
  // Deletes every page, the last first.
  ~CPropertySheetDynamic() override;

  int DoModal(wxWindow* parent = nullptr) override;
  bool CreateModeless(wxWindow* parent = nullptr) override;

  // Takes the page: its key and owner are set and its template built for
  // the sheet's mode; a page whose template cannot be built is deleted at
  // once (false).
  bool AddPage(std::unique_ptr<CPropertyPageDynamic> page, int key);
  // Removes and deletes the page.
  void RemovePage(int index);
  // The index of the page with the key (searching from the last), or -1.
  int FindPageIndex(int key) const;
  int IndexOfPage(const CPropertyPage* page) const { return GetPageIndex(page); }
  // The page with the key when it is a dynamic page, else none.
  CPropertyPageDynamic* FindPage(int key) const;
  // The page with the key is shown first.
  void SetStartPage(int key);

  void SetOptions(UINT options) { options_ = options; }
  UINT GetOptions() const { return options_; }
  bool IsBusy() const { return busy_ > 0; }
  kelo::corelib::CMapValues& GetValues() { return values_; }

  // Counts a page's busy sections.
  void SetBusy(bool busy);
  // Wizard mode only; none means the shown page when it is dynamic.
  void UpdateWizardButtons(CPropertyPageDynamic* page = nullptr);
  // Focus to the first of Finish, Apply, Cancel, Help, Next, Back that takes it.
  void FocusDefaultButton();

  // The pages ask these.
  virtual int GetNextPage(const CPropertyPageDynamic* page);
  virtual int GetPrevPage(const CPropertyPageDynamic* page);
  virtual bool IsFinishPage(const CPropertyPageDynamic* page) { return false; }
  virtual bool CanSelectDynamicPage(CPropertyPageDynamic* page) { return true; }
  virtual void OnPageNotify(CPropertyPageDynamic* page) {}
  virtual void OnPageResult(CPropertyPageDynamic* page, bool ok) {}
  virtual void OnPageCancelled(CPropertyPageDynamic* page) {}

 protected:
  virtual void PrepareModal();
  virtual void FinishModal();
  virtual void OnFirstDisplay() {}
  virtual void OnSessionChanged() {}
  virtual void OnPrepare() {}
  virtual void OnLoadState() {}
  // The profile section of the placement and tree width; empty keeps none.
  virtual CString GetStateSection() const { return CString(); }
  virtual void OnBeforePages() {}
  virtual void OnAfterModal() {}
  virtual void CreatePages() {}
  virtual void DisableWizardButtons();
  virtual void EnableWizardButtons();

  bool OnInitDialog() override;
  void OnDestroySheet() override;
  bool CanSelectPage(int index) override;

 private:
  void OnMessage(UINT message);
  void DeletePages();

  kelo::corelib::CMapValues values_;
  int busy_ = 0;
  UINT options_;
  bool first_display_posted_ = false;
};

}  // namespace kelo::dialogs
