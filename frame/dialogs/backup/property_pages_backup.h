// The pages of the backup wizard (wizard_backup.h). Each heads its window
// with its title and what the user is to do there; a page that refuses to
// go on says why in its note line and stays.
//
// GUI thread only.
#pragma once

#include <wx/timer.h>

#include <string>
#include <vector>

#include "frame/app_windows/view_wrappers/view_wrappers.h"
#include "kits/dialog_kit/property_page.h"
#include "frame/dialogs/backup/backup_texts.h"
#include "platform/base/hresult.h"

class wxCheckBox;
class wxChoice;
class wxDatePickerCtrl;
class wxGauge;
class wxListBox;
class wxRadioBox;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace kelo::dialogs {

class CWizardRazu;

class CPropertyPageRazu : public CPropertyPage {
 public:
  CPropertyPageRazu(UINT title, UINT instruction) : title_(title), instruction_(instruction) {}
  CWizardRazu* GetWizard() const;
  // The page's refusal or hint; empty when there is none.
  std::string GetNote() const;

 protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;
  virtual void BuildControls(wxWindow* window, wxSizer* sizer) {}
  void SetButtons(unsigned flags);
  void SetNote(const CString& text);
  // The page's head for what the wizard does now.
  void ShowTitle(UINT title, UINT instruction);
  // Shows the text as the page's refusal; what a refused move answers.
  int Refuse(UINT text);
  // Enter in the window goes on as a click on Next does, or on Finish
  // where that stands; a focused button takes Enter itself.
  void GoOnWithEnter(wxWindow* window);

 private:
  UINT title_;
  UINT instruction_;
  wxStaticText* title_text_ = nullptr;
  wxStaticText* instruction_text_ = nullptr;
  wxStaticText* note_ = nullptr;
};

class CPropertyPageRazuWelcome : public CPropertyPageRazu {
 public:
  CPropertyPageRazuWelcome();
  bool OnSetActive() override;
  int OnWizardNext() override;
  wxRadioBox* GetChoice() const { return choice_; }

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;

 private:
  wxRadioBox* choice_ = nullptr;
};

class CPropertyPageRazuSelection : public CPropertyPageRazu {
 public:
  CPropertyPageRazuSelection();
  bool OnSetActive() override;
  int OnWizardNext() override;
  wxRadioBox* GetTarget() const { return target_; }
  wxCheckBox* GetRemove() const { return remove_; }
  wxDatePickerCtrl* GetFrom() const { return from_; }
  wxDatePickerCtrl* GetTo() const { return to_; }

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;

 private:
  // Gives the current job the range, the records and the options.
  bool Configure();

  wxDatePickerCtrl* from_ = nullptr;
  wxDatePickerCtrl* to_ = nullptr;
  wxRadioBox* target_ = nullptr;
  wxCheckBox* remove_ = nullptr;
};

// A page of one folder, typed or chosen, remembered in the profile.
class CPropertyPageRazuFolderBase : public CPropertyPageRazu {
 public:
  CPropertyPageRazuFolderBase(UINT title, UINT instruction, const char* profile_key)
      : CPropertyPageRazu(title, instruction), profile_key_(profile_key) {}
  wxTextCtrl* GetEdit() const { return edit_; }
  std::string GetFolderText() const;
  bool OnSetActive() override;

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
  bool OnInitDialog() override;
  virtual void UpdateButtons() = 0;
  void Remember();

 private:
  void Browse();

  const char* profile_key_;
  wxTextCtrl* edit_ = nullptr;
};

class CPropertyPageRazuFolder : public CPropertyPageRazuFolderBase {
 public:
  CPropertyPageRazuFolder();
  int OnWizardNext() override;
  int OnWizardBack() override;

 protected:
  void UpdateButtons() override;
};

// The recorder that writes a disc backup, with the media it writes.
class CPropertyPageRazuRom : public CPropertyPageRazu {
 public:
  CPropertyPageRazuRom();
  bool OnSetActive() override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  wxChoice* GetRecorders() const { return recorders_; }
  wxListBox* GetMedia() const { return media_; }

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
  bool OnInitDialog() override;
  void OnDestroyWindow() override;

 private:
  // The chosen recorder's media, and the buttons that follow from them.
  void ShowMedia();
  std::string ChosenRecorder() const;

  wxChoice* recorders_ = nullptr;
  wxListBox* media_ = nullptr;
  // The recorders' names in the order of the list.
  std::vector<std::string> names_;
};

class CPropertyPageRazuZip : public CPropertyPageRazu {
 public:
  CPropertyPageRazuZip();
  bool OnSetActive() override;
};

class CPropertyPageRazuOpen : public CPropertyPageRazuFolderBase {
 public:
  CPropertyPageRazuOpen();
  bool OnSetActive() override;
  int OnWizardNext() override;
  int OnWizardBack() override;
  bool OnWizardFinish() override;
  // Whether the folder holds the backup's database and user files.
  bool IsBackupFolder() const;

 protected:
  void UpdateButtons() override;
};

class CPropertyPageRazuExecute : public CPropertyPageRazu {
 public:
  // How often the page looks at the job.
  static constexpr int kPollMs = 500;

  CPropertyPageRazuExecute();
  ~CPropertyPageRazuExecute() override;
  bool OnSetActive() override;
  int OnWizardBack() override;
  bool OnQueryCancel() override;

  wxGauge* GetProgress() const { return progress_; }
  wxStaticText* GetStatus() const { return status_; }
  // The message view's window; none when the view is not installed.
  wxWindow* GetMessages() const { return messages_.GetWindow(); }
  wxTextCtrl* GetItem() const { return item_; }
  // Whether the status line is drawn inverted now.
  bool IsBlinking() const { return blinking_; }
  // One look at the job, as the timer takes it.
  void Poll();

 protected:
  void BuildControls(wxWindow* window, wxSizer* sizer) override;
  void OnDestroyWindow() override;

 private:
  void Cancel();
  void ShowBlink();
  // The text as one message of the view.
  void Write(const CString& text);
  void ClearMessages();

  wxGauge* progress_ = nullptr;
  wxStaticText* status_ = nullptr;
  // Its stream takes each message with its terminating zero.
  kelo::app::CGuiMessageView messages_;
  wxTextCtrl* item_ = nullptr;
  wxTimer timer_;
  bool blinking_ = false;
  HRESULT last_result_ = S_OK;
};

}  // namespace kelo::dialogs
