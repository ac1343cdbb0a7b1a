// The pages of the add-device wizard (wizard_add_device.h), pages that
// make their own windows: a welcome text, the makers, the maker's models,
// the model's information in the property view, the connection types the
// model offers, the chosen connection in the property view and a closing
// text whose Finish files the device. Each page heads its window with its
// title and what the user is to do there. Every refusal to go on keeps the
// page and gives its reason below the page's controls and in the message
// window: message 6150, or for a property view the value that is missing.
// The lists show their entries in the user's collation.
//
// GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "kits/dialog_kit/property_page.h"
#include "platform/ui/view_control.h"

class wxListBox;
class wxStaticText;
class wxSizer;

namespace kelo::dialogs {

class CWizardAddDevice;

class CPropertyPageAddDeviceBase : public CPropertyPage {
 public:
  // The title and the instruction are string ids.
  CPropertyPageAddDeviceBase(int template_id, UINT title, UINT instruction)
      : template_id_(template_id), title_(title), instruction_(instruction) {}
  int GetTemplateId() const { return template_id_; }
  CWizardAddDevice* GetWizard() const;
  // The reason of the last refusal shown on the page; empty when none.
  wxString GetRefusal() const;

 protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;
  // Adds the page's controls below the window.
  virtual void BuildControls(wxWindow* window, wxSizer* sizer) {}
  void SetButtons(unsigned flags);
  // Gives the refusal on the page and in the message window; what a
  // refused Next answers.
  int Refuse();
  int Refuse(const CString& message);
  CString GetTitle() const;

 private:
  void ShowRefusal(const CString& message);

  int template_id_;
  UINT title_;
  UINT instruction_;
  wxStaticText* refusal_ = nullptr;  // owned by the page's window
};

class CPropertyPageAddDeviceWelcome : public CPropertyPageAddDeviceBase {
 public:
  CPropertyPageAddDeviceWelcome();
  bool OnSetActive() override;
  int OnWizardNext() override;
};

// A page of one list whose entries the wizard's storages give; a
// selection is remembered across Next and forgotten by Back.
class CPropertyPageAddDeviceList : public CPropertyPageAddDeviceBase {
 public:
  CPropertyPageAddDeviceList(int template_id, UINT title, UINT instruction, int list_id)
      : CPropertyPageAddDeviceBase(template_id, title, instruction), list_id_(list_id) {}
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
  // Adds an entry for the list that Fill makes.
  void Add(const CString& text, const kelo::corelib::CKeloStorage& storage);
  const kelo::corelib::CKeloStorage& EntryStorage(int entry) const {
    return entries_[static_cast<size_t>(entry)].storage;
  }

 private:
  struct Entry {
    std::string text;  // UTF-8, as shown
    kelo::corelib::CKeloStorage storage;
  };

  void UpdateButtons();
  // Shows the added entries in the list, sorted.
  void ShowEntries();

  int list_id_;
  wxListBox* list_ = nullptr;
  int remembered_ = -1;
  std::vector<Entry> entries_;  // by the entries' item data
};

class CPropertyPageAddDeviceCompanies : public CPropertyPageAddDeviceList {
 public:
  CPropertyPageAddDeviceCompanies();

 protected:
  void Fill() override;
  bool Take(int entry) override;
};

class CPropertyPageAddDeviceDevices : public CPropertyPageAddDeviceList {
 public:
  CPropertyPageAddDeviceDevices();

 protected:
  void Fill() override;
  bool Take(int entry) override;
};

class CPropertyPageAddDeviceConnectionType : public CPropertyPageAddDeviceList {
 public:
  CPropertyPageAddDeviceConnectionType();
  int OnWizardBack() override;

 protected:
  void Fill() override;
  bool Take(int entry) override;
};

// A page that shows one section of the catalogue in the property view and
// writes what was typed there into it on Next; a required value left empty
// keeps the page and is named.
class CPropertyPageAddDeviceSection : public CPropertyPageAddDeviceBase {
 public:
  static constexpr int kIdView = 1012;
  using CPropertyPageAddDeviceBase::CPropertyPageAddDeviceBase;
  bool OnSetActive() override;
  int OnWizardNext() override;
  // The view while the page's window lives, else null.
  CComPtr<kelo::views::IGuiPropertyView2> GetView() const { return view_.Query<kelo::views::IGuiPropertyView2>(); }
  wxWindow* GetViewWindow() const { return view_.GetWindow(); }

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
  void OnDestroyWindow() override;
  virtual kelo::corelib::CKeloStorage GetSection() const = 0;

 private:
  kelo::ui::CViewControlHost view_;
};

class CPropertyPageAddDeviceDeviceSettings : public CPropertyPageAddDeviceSection {
 public:
  CPropertyPageAddDeviceDeviceSettings();

 protected:
  kelo::corelib::CKeloStorage GetSection() const override;
};

class CPropertyPageAddDeviceConnectionParameters : public CPropertyPageAddDeviceSection {
 public:
  CPropertyPageAddDeviceConnectionParameters();

 protected:
  kelo::corelib::CKeloStorage GetSection() const override;
};

class CPropertyPageAddDeviceFinished : public CPropertyPageAddDeviceBase {
 public:
  CPropertyPageAddDeviceFinished();
  bool OnSetActive() override;
  bool OnWizardFinish() override;
};

}  // namespace kelo::dialogs
