// The pages of the add-device wizard (wizard_add_device.h), pages that
// make their own windows: a welcome text, the makers, the maker's models,
// the model's information in the property view, the connection types the
// model offers, the chosen connection in the property view and a closing
// text whose Finish files the device. Every refusal to go on writes
// message 6150 to the message window and keeps the page.
//
// GUI thread only.
#pragma once

#include <vector>

#include "corelib/storage_client/kelo_storage.h"
#include "frame/dialogs/property_page.h"
#include "platform/ui/view_control.h"

class wxListBox;
class wxSizer;

namespace kelo::dialogs {

class CWizardAddDevice;

class CPropertyPageAddDeviceBase : public CPropertyPage {
 public:
  explicit CPropertyPageAddDeviceBase(int template_id) : template_id_(template_id) {}
  int GetTemplateId() const { return template_id_; }
  CWizardAddDevice* GetWizard() const;

 protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;
  // Adds the page's controls below the window.
  virtual void BuildControls(wxWindow* window, wxSizer* sizer) {}
  void SetButtons(unsigned flags);
  // Writes the refusal to the message window; what a refused Next answers.
  int Refuse();

 private:
  int template_id_;
};

class CPropertyPageAddDeviceWelcome : public CPropertyPageAddDeviceBase {
 public:
  CPropertyPageAddDeviceWelcome() : CPropertyPageAddDeviceBase(133) {}
  bool OnSetActive() override;
  int OnWizardNext() override;

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
};

// A page of one list whose entries the wizard's storages give; a
// selection is remembered across Next and forgotten by Back.
class CPropertyPageAddDeviceList : public CPropertyPageAddDeviceBase {
 public:
  CPropertyPageAddDeviceList(int template_id, int list_id) : CPropertyPageAddDeviceBase(template_id), list_id_(list_id) {}
  wxListBox* GetList() const { return list_; }
  bool OnSetActive() override;
  int OnWizardBack() override;
  int OnWizardNext() override;

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
  // Empties and fills the list with `entries_`.
  virtual void Fill() = 0;
  // Takes the selected entry; false refuses Next.
  virtual bool Take(int entry) = 0;
  void Add(const CString& text, const CKeloStorage& storage);
  const CKeloStorage& EntryStorage(int entry) const { return entries_[static_cast<size_t>(entry)]; }

 private:
  void UpdateButtons();

  int list_id_;
  wxListBox* list_ = nullptr;
  int remembered_ = -1;
  std::vector<CKeloStorage> entries_;  // by the entries' item data
};

class CPropertyPageAddDeviceCompanies : public CPropertyPageAddDeviceList {
 public:
  CPropertyPageAddDeviceCompanies() : CPropertyPageAddDeviceList(134, 1009) {}

 protected:
  void Fill() override;
  bool Take(int entry) override;
};

class CPropertyPageAddDeviceDevices : public CPropertyPageAddDeviceList {
 public:
  CPropertyPageAddDeviceDevices() : CPropertyPageAddDeviceList(135, 1010) {}

 protected:
  void Fill() override;
  bool Take(int entry) override;
};

class CPropertyPageAddDeviceConnectionType : public CPropertyPageAddDeviceList {
 public:
  CPropertyPageAddDeviceConnectionType() : CPropertyPageAddDeviceList(136, 1011) {}
  int OnWizardBack() override;

 protected:
  void Fill() override;
  bool Take(int entry) override;
};

// A page that shows one section of the catalogue in the property view and
// takes its edits in place on Next.
class CPropertyPageAddDeviceSection : public CPropertyPageAddDeviceBase {
 public:
  static constexpr int kIdView = 1012;
  using CPropertyPageAddDeviceBase::CPropertyPageAddDeviceBase;
  bool OnSetActive() override;
  int OnWizardNext() override;

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
  void OnDestroyWindow() override;
  virtual CKeloStorage GetSection() const = 0;

 private:
  kelo::ui::CViewControlHost view_;
};

class CPropertyPageAddDeviceDeviceSettings : public CPropertyPageAddDeviceSection {
 public:
  CPropertyPageAddDeviceDeviceSettings() : CPropertyPageAddDeviceSection(108) {}

 protected:
  CKeloStorage GetSection() const override;
};

class CPropertyPageAddDeviceConnectionParameters : public CPropertyPageAddDeviceSection {
 public:
  CPropertyPageAddDeviceConnectionParameters() : CPropertyPageAddDeviceSection(137) {}

 protected:
  CKeloStorage GetSection() const override;
};

class CPropertyPageAddDeviceFinished : public CPropertyPageAddDeviceBase {
 public:
  CPropertyPageAddDeviceFinished() : CPropertyPageAddDeviceBase(139) {}
  bool OnSetActive() override;
  bool OnWizardFinish() override;

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
};

}  // namespace kelo::dialogs
