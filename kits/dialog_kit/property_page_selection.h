// CPropertyPageSelection: a complex page that offers options, one button
// each (control 201 upwards) in a group box (200), centred on the page.
// CPropertyPageSelectionMultiple offers check boxes, CPropertyPageSelection-
// Single radio buttons of which one is checked.
#pragma once

#include <vector>

#include "kits/dialog_kit/property_page_complex.h"

namespace kelo::dialogs {

class CPropertyPageSelection : public CPropertyPageComplex {
 public:
  static constexpr int kIdGroup = 200;
  static constexpr int kFirstOptionId = 201;
  // Options: every click on an option updates the wizard buttons.
  static constexpr UINT kUpdateWizardOnClick = 0x1;

  void AddOption(int key, const TextRef& text, bool checked = false, bool enabled = true);
  bool IsChecked(int key) const;
  // The checked keys in order; -1 at the end.
  int GetFirstChecked();
  int GetNextChecked();
  void SetGroupCaption(UINT text_id) { group_caption_ = text_id; }
  void SetSelectionOptions(UINT options) { selection_options_ = options; }
  int GetOptionCount() const { return static_cast<int>(options_.size()); }

  virtual void SetOptionChecked(int key, bool checked);
  virtual void SetOptionEnabled(int key, bool enabled);

 protected:
  struct Option {
    int key;
    CString text;
    int control_id;
    bool checked;
    bool enabled;
  };

  virtual DWORD GetOptionStyle() const = 0;
  virtual int GetOptionHeight() const = 0;

  void BuildContent(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  bool SavePage() override;
  void OnControlCommand(int id, ControlNotification notification) override;

  Option* FindOption(int key);
  const Option* FindOption(int key) const;
  void ReadChecks();
  void ShowCheck(const Option& option);
  std::vector<Option>& GetOptionList() { return options_; }

 private:
  std::vector<Option> options_;
  UINT group_caption_ = 0;
  UINT selection_options_ = 0;
  size_t cursor_ = 0;
};

class CPropertyPageSelectionMultiple : public CPropertyPageSelection {
 protected:
  DWORD GetOptionStyle() const override;
  int GetOptionHeight() const override { return CDynamicDialogTemplateExt::GetMetric(11); }
};

class CPropertyPageSelectionSingle : public CPropertyPageSelection {
 public:
  // Checks the key and unchecks all others.
  void SetOptionChecked(int key, bool checked) override;

 protected:
  DWORD GetOptionStyle() const override;
  int GetOptionHeight() const override { return CDynamicDialogTemplateExt::GetMetric(13); }
};

}  // namespace kelo::dialogs
