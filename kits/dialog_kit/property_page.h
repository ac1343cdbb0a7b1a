// CPropertyPage: one page of a property sheet or wizard (property_sheet.h).
// The page object exists before and after its window, which the sheet
// makes the first time the page is shown and keeps until the sheet's
// window goes. The sheet asks the page through the virtual operations
// below as the user moves, applies and cancels.
//
// A page belongs to one sheet at a time; destroying the page takes it out
// of its sheet. GUI thread only.
#pragma once

#include <wx/event.h>
#include <wx/gdicmn.h>

#include "platform/atl/cstring.h"

class wxWindow;

namespace kelo::dialogs {

class CPropertySheet;

// The standard page size, 300 by 220 dialog units, in pixels.
wxSize DefaultPageSize();

// What OnWizardBack and OnWizardNext answer besides a move by the sheet.
inline constexpr int kPageStay = -1;
inline constexpr int kPageDefaultMove = 0;

class CPropertyPage : public wxEvtHandler {
 public:
  CPropertyPage() = default;
  CPropertyPage(const CPropertyPage&) = delete;
  CPropertyPage& operator=(const CPropertyPage&) = delete;
  ~CPropertyPage() override;

  CPropertySheet* GetPropertySheet() const { return property_sheet_; }
  wxWindow* GetWindow() const { return window_; }

  // The caption: its "::" parts are the page's path in the sheet's tree.
  const CString& GetCaption() const { return caption_; }
  void SetCaption(const CString& caption);
  // The size (pixels) the page wants for its window.
  virtual wxSize GetPreferredSize() const;

  bool IsModified() const { return modified_; }
  // A modified page offers the sheet's Apply.
  void SetModified(bool modified);

  virtual bool OnSetActive() { return true; }
  virtual bool OnKillActive() { return true; }
  virtual bool OnApply();
  // kPageStay, or kPageDefaultMove for the previous (next) page in order.
  virtual int OnWizardBack() { return kPageDefaultMove; }
  virtual int OnWizardNext() { return kPageDefaultMove; }
  virtual bool OnWizardFinish() { return true; }
  virtual bool OnQueryCancel() { return true; }
  virtual void OnCancel() {}
  virtual void OnHelp() {}

 protected:
  // Makes the page's window as a child of `parent`; null when it cannot.
  virtual wxWindow* CreatePageWindow(wxWindow* parent) = 0;
  // Runs once the window exists; false destroys it again.
  virtual bool OnInitDialog() { return true; }
  // Runs before the window goes.
  virtual void OnDestroyWindow() {}

 private:
  friend class CPropertySheet;
  bool MakeWindow(wxWindow* parent);
  // The window is gone (the sheet took it down).
  void ForgetWindow();

  CPropertySheet* property_sheet_ = nullptr;
  wxWindow* window_ = nullptr;
  CString caption_;
  bool modified_ = false;
};

}  // namespace kelo::dialogs
