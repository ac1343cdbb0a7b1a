// CPropertyPageComplex: a page laid out as a header (a bold title line,
// control 100, and a second line, 101), the content, a column of command
// buttons at the right edge and a footer message line (102) at the bottom.
// Subclasses build the content, fill the button column and say which
// buttons are enabled; a right click offers the enabled buttons as a menu.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "kits/dialog_kit/collection_buttons.h"
#include "kits/dialog_kit/property_page_dynamic.h"

namespace kelo::dialogs {

class CPropertyPageComplex : public CPropertyPageDynamic {
 public:
  CCollectionButtons& GetButtons() { return buttons_; }
  // Before the template is built: the footer is a read-only multi-line
  // edit instead of a static text.
  void SetFooterAsEdit(bool edit) { footer_as_edit_ = edit; }

  // An object the page keeps a reference to while it lives.
  void SetObject(kelo::corelib::CManagedObject* object) { object_ = object; }
  kelo::corelib::CManagedObject* GetObject() const { return object_.Get(); }

  // Asks UpdateButtons, then enables or disables each button control whose
  // state differs from its entry.
  void UpdateControlStates();

 protected:
  void BuildHeader(CControlDefinitions& list, int width) override;
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  void BuildFooter(CControlDefinitions& list, int width) override;

  virtual void BuildContent(CControlDefinitions& list, int width, int height) {}
  // Lays out the button column from FillButtons' entries.
  virtual void BuildButtons(CControlDefinitions& list, int height);
  virtual void FillButtons() {}
  virtual void UpdateButtons() {}
  // A button's label by its text id. The column is measured, labelled and
  // offered as a menu from this one text, so no button is narrower than
  // the label it shows.
  virtual CString LoadButtonText(UINT text_id) const;

  void OnSessionChanged() override { UpdateControlStates(); }
  wxWindow* CreatePageWindow(wxWindow* parent) override;
  bool OnInitDialog() override;

 private:
  void ShowButtonMenu();

  CCollectionButtons buttons_;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CManagedObject> object_;
  bool footer_as_edit_ = false;
};

}  // namespace kelo::dialogs
