// CPropertyPageDynamic: a page without a resource template, owned by a
// dynamic sheet (property_sheet_dynamic.h). When the sheet adds it, the page
// builds its template for the sheet's mode (CreateTemplate): header, body
// and footer definitions in dialog units, captioned "group::title" in a
// sheet. Its controls follow the page's size by their anchors.
//
// The page talks to its sheet through a small protocol: it asks for the
// next and previous page, tells the sheet the result of each step, reads
// and writes the sheet's shared values by page-local ids linked to the
// sheet's indexes, and counts busy sections on the sheet. While the sheet
// is busy the page refuses to apply, move or cancel.
//
// GUI thread only.
#pragma once

#include <map>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/map_values.h"
#include "kits/dialog_kit/header_footer.h"
#include "kits/dialog_kit/property_page.h"
#include "kits/dialog_kit/resizable_layout.h"
#include "kits/dialog_kit/template_controls.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/cstringarray.h"

namespace kelo::dialogs {

class CPropertySheetDynamic;

class CPropertyPageDynamic : public CPropertyPage {
 public:
  CPropertyPageDynamic();
  ~CPropertyPageDynamic() override;

  void SetKey(int key) { key_ = key; }
  int GetKey() const { return key_; }
  // The sheet that owns the page (set when the sheet adds it).
  void SetOwnerSheet(CPropertySheetDynamic* sheet) { owner_ = sheet; }
  CPropertySheetDynamic* GetOwnerSheet() const { return owner_; }

  // Builds the template for the mode; false when it cannot be built (the
  // page is then not added).
  virtual bool CreateTemplate(bool wizard_mode);
  bool IsWizardMode() const { return wizard_mode_; }
  PageMode GetPageMode() const { return wizard_mode_ ? PageMode::kWizard : PageMode::kSheet; }

  // Bit 0: the page must report itself complete before Back, Next or
  // Finish are offered.
  void SetPageOptions(UINT options) { options_ = options; }
  UINT GetPageOptions() const { return options_; }

  CHeaderFooter& GetTexts() { return texts_; }
  const CHeaderFooter& GetTexts() const { return texts_; }
  void SetText(int index, const TextRef& text) { texts_.SetText(index, text); }

  // Links a page-local id to a value of the sheet (several ids may link to
  // one value). The accessors do nothing and answer false without a sheet
  // or a link.
  void LinkValue(int sheet_index, int local_id) { links_[local_id] = sheet_index; }
  bool SetValue(int local_id, const VARIANT& value);
  bool GetValue(int local_id, VARIANT* value) const;
  bool SetString(int local_id, const CString& text);
  bool GetString(int local_id, CString* text) const;
  bool SetULong(int local_id, ULONG value);
  bool GetULong(int local_id, ULONG* value) const;
  bool SetDate(int local_id, const COleDateTime& value);
  bool GetDate(int local_id, COleDateTime* value) const;
  bool SetFlag(int local_id, bool value);
  bool GetFlag(int local_id, bool* value) const;
  bool SetStorage(int local_id, const kelo::corelib::CKeloStorage& storage);
  bool GetStorage(int local_id, kelo::corelib::CKeloStorage* storage) const;
  bool SetStringArray(int local_id, const CStringArray& strings);
  bool GetStringArray(int local_id, CStringArray* strings) const;
  bool SetBytes(int local_id, const std::vector<BYTE>& bytes);
  bool GetBytes(int local_id, std::vector<BYTE>* bytes) const;

  // The footer line (control 102): one line, ending in a full stop.
  void SetFooterMessage(const CString& text);
  void ClearFooterMessage() { SetFooterMessage(CString()); }
  // Marks the page modified when IsPageModified says so.
  void CheckModified();
  // Posts the page-notify message to the page itself.
  void NotifyPage();
  void SetBusy(bool busy);
  void UpdateWizardButtons();
  void FocusDefaultButton();
  // The sheet's caption, empty without a sheet.
  CString GetSheetCaption() const;

  virtual bool IsPageComplete() { return true; }

  wxSize GetPreferredSize() const override;
  wxWindow* GetControl(int id) const { return controls_.Find(id); }
  template <class T>
  T* GetControlAs(int id) const {
    return controls_.FindAs<T>(id);
  }
  kelo::ui::CViewControlHost* GetEmbedded(int id) const { return controls_.FindEmbedded(id); }
  CDynamicDialogTemplateExt& GetTemplateBuilder() { return template_; }
  CAnchorCollection& GetAnchors() { return anchors_; }
  BaseUnits GetUnits() const { return units_; }

  bool OnSetActive() override;
  bool OnApply() override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  bool OnWizardFinish() override;
  bool OnQueryCancel() override;
  void OnCancel() override;

  // The page icon, loaded before the sheet is built (none by default).
  virtual void LoadPageIcon() {}
  virtual CString GetIconName() const { return CString(); }

 protected:
  virtual DialogSize GetPageSize() const;
  virtual void BuildHeader(CControlDefinitions& list, int width) {}
  virtual void BuildBody(CControlDefinitions& list, int width, int height) {}
  virtual void BuildFooter(CControlDefinitions& list, int width) {}
  virtual void OnSessionChanged() {}
  virtual void OnFirstShow() {}
  virtual void OnPageNotify() {}
  virtual bool SavePage() { return true; }
  virtual bool CanCancel() { return true; }
  virtual bool OnActivate() { return true; }
  virtual bool CanGoNext() { return true; }
  virtual bool CanGoBack() { return true; }
  virtual bool OnFinishPage() { return OnApply(); }
  // Each asks the sheet for the page to go to and shows it; true whenever
  // there is a sheet (the move is then the page's own).
  virtual bool GoNext();
  virtual bool GoBack();
  virtual bool IsPageModified() { return false; }
  virtual void OnCancelWhileBusy() {}
  // What the page's controls report.
  virtual void OnControlCommand(int id, ControlNotification notification) {}
  // A registered message other than the page's own ones.
  virtual void OnKeloMessage(UINT message, long parameter) {}

  wxWindow* CreatePageWindow(wxWindow* parent) override;
  bool OnInitDialog() override;
  void OnDestroyWindow() override;
  bool IsBusy() const;
  CResizableLayout& GetLayout() { return layout_; }

 private:
  // The sheet's values and the index linked to the local id; null without
  // a sheet or a link.
  kelo::corelib::CMapValues* Linked(int local_id, int* index) const;
  void OnMessage(UINT message, long parameter);

  CDynamicDialogTemplateExt template_;
  CAnchorCollection anchors_;
  std::map<int, int> links_;  // local id -> sheet index
  UINT options_ = 0;
  CHeaderFooter texts_;
  CPropertySheetDynamic* owner_ = nullptr;  // not owned
  bool wizard_mode_ = false;
  int key_ = -1;
  wxSize sheet_size_;  // at the last activation
  BaseUnits units_;
  wxSize content_size_;  // the template's size with everything it holds, in pixels

  CTemplateControls controls_;
  CResizableLayout layout_;
  bool controls_failed_ = false;
  bool first_show_posted_ = false;
};

}  // namespace kelo::dialogs
