// CDialogDynamic: a dialog without a resource template. At every DoModal
// it builds its template in code (BuildTemplate fills the template builder
// from control definitions in dialog units), makes its controls from it,
// applies the anchors it gave them and calls OnInitControls. OK closes it
// only when CanCloseWithOk agrees. An embedded control that cannot be made
// ends the dialog with -1.
#pragma once

#include "kits/dialog_kit/dialog_resizable.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/template_controls.h"

namespace kelo::dialogs {

// Flags of AddStandardButtons.
inline constexpr UINT kButtonOk = 0x1;
inline constexpr UINT kButtonCancel = 0x2;
inline constexpr UINT kButtonHelp = 0x4;
inline constexpr UINT kButtonsInRow = 0x100;
inline constexpr UINT kButtonsUnanchored = 0x10;

class CDialogDynamic : public CDialogResizable {
 public:
  int DoModal(wxWindow* parent = nullptr) override;
  bool CreateModeless(wxWindow* parent = nullptr) override;

  // Appends the buttons the flags name (OK 1, Cancel 2, Help 9) to the list,
  // all as wide and high as the largest, OK at (0, 0), each following one
  // 2U further in a row or a column, and anchors them unless asked not to.
  void AddStandardButtons(CControlDefinitions& list, UINT flags);

  CDynamicDialogTemplateExt& GetTemplateBuilder() { return template_; }
  CAnchorCollection& GetAnchors() { return anchors_; }
  wxWindow* GetControl(int id) const { return controls_.Find(id); }
  template <class T>
  T* GetControlAs(int id) const {
    return controls_.FindAs<T>(id);
  }
  kelo::ui::CViewControlHost* GetEmbedded(int id) const { return controls_.FindEmbedded(id); }

 protected:
  // Fills the template builder; false leaves the dialog without template.
  virtual bool BuildTemplate() { return false; }
  virtual bool OnInitControls() { return true; }
  virtual bool CanCloseWithOk() { return true; }

  bool CreateDialogWindow(wxWindow* parent) override;
  bool OnInitDialog() override;
  void OnOK() override;

  BaseUnits GetUnits() const { return units_; }

 private:
  // Builds the template and remakes the controls of an existing window.
  bool Prepare();
  bool MakeControls();

  CDynamicDialogTemplateExt template_;
  CAnchorCollection anchors_;
  CTemplateControls controls_;
  BaseUnits units_;
  bool controls_failed_ = false;
};

}  // namespace kelo::dialogs
