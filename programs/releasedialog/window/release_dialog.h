// CReleaseDialog: the release window. It shows the cycle's data with the
// device's user fields and the two release choices, the users the main
// program names, and for devices that pack instruments the two pack lists
// of the load with the scan controls. OK is enabled only while every
// mandatory choice and field is filled.
#pragma once

#include <sys/types.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/data/managed_db.h"
#include "kits/companion/link/pramix_handler.h"
#include "programs/releasedialog/app/release_fields.h"
#include "programs/releasedialog/app/release_load.h"
#include "programs/releasedialog/app/release_start.h"
#include "programs/releasedialog/core/anim_queue.h"
#include "programs/releasedialog/core/image_store.h"
#include "kits/companion/release_link/orlan_dcom_handler.h"
#include "programs/releasedialog/pack/pack_tree_list.h"
#include "programs/releasedialog/release/release_documents.h"

class wxButton;
class wxChoice;
class wxComboBox;
class wxGauge;
class wxNotebook;
class wxPanel;
class wxPropertyGrid;
class wxPropertyGridEvent;
class wxSizer;
class wxTextCtrl;
class wxBookCtrlEvent;

namespace kelo::label {
class CLabelJobServer;
}

namespace kelo::release {

enum ReleaseControlId {
  kNotebookId = 6001,
  kGridId = 6002,
  kOkId = 6003,
  kCancelId = 6004,
  kScanButtonId = 6006,
  kScanFieldId = 6007,
  kFilterId = 6009,
};

inline constexpr char kScanFilterText[] = "  -  -  -  ";

// What the window is built from; the start-up fills it.
struct ReleaseContext {
  ReleaseSettings settings;
  ReleaseEndpoint endpoint;
  controller::CKeloData job;
  std::unique_ptr<controller::data::ManagedDB> database;
  DeviceData device;
  const CImageStore* images = nullptr;
  kelo::controller::link::PramixLinkOptions link_options;
};

// Settings, command line, language, job, databases and device, each
// failure told in its box as far as the window can still be built.
ReleaseContext LoadReleaseContext(ReleaseSettings settings, const std::string& joined_arguments);

class CReleaseDialog : public wxFrame {
 public:
  explicit CReleaseDialog(ReleaseContext context);
  ~CReleaseDialog() override;

  bool has_load_lists() const { return choice_list_ != nullptr; }
  bool scanning() const { return scanning_; }
  const PackedLoad& packed_load() const { return packed_load_; }
  OrlanDcomHandler& link() { return *link_; }
  wxPropertyGrid* grid() const { return grid_; }
  wxButton* ok_button() const { return ok_; }
  wxComboBox* user_list() const { return users_; }
  CPackTreeList* choice_list() const { return choice_list_; }
  CPackTreeList* load_list() const { return load_list_; }
  wxTextCtrl* scan_field() const { return scan_field_; }
  wxButton* scan_button() const { return scan_button_; }
  wxChoice* filter() const { return filter_; }
  wxNotebook* notebook() const { return notebook_; }
  const std::vector<std::string>& user_field_names() const { return user_field_names_; }

  void CheckMandatoryFields();
  void AddUserFields(const std::vector<UserFieldRow>& fields);

  // The release as it stands: the job's values, the user's choices and the
  // load list in tree order, stamped `released_at`.
  ReleaseData CurrentRelease(const std::string& released_at) const;
  // Set once the main program granted the release.
  bool released() const { return released_; }
  // The label program the window waits for; 0 when none.
  pid_t label_program() const { return label_program_; }
  const std::string& label_service() const { return label_service_; }

 private:
  void BuildWindow();
  wxPanel* BuildProcessPage(wxNotebook* notebook);
  wxPanel* BuildScanPage(wxNotebook* notebook);
  void BuildLoadLists(wxWindow* parent, wxSizer& column);
  void InitLoadLists();
  void TakePackedLoad();
  void ShowDatabaseError(const std::string& message, const std::string& code, const kelo::sqlite::Outcome& outcome);

  void OnGridEvent(wxPropertyGridEvent& event);
  void OnLinkEvent(wxThreadEvent& event);
  void AddUser(const std::string& name);
  void OnFilterChoice(wxCommandEvent& event);
  void OnPackAction(wxCommandEvent& event);
  void OnLoadAdd(wxCommandEvent& event);
  void OnLoadRemove(wxCommandEvent& event);
  void OnScanToggle(wxCommandEvent& event);
  void OnScanEnter(wxCommandEvent& event);
  void OnScanPulse(wxThreadEvent& event);
  void OnFocusToScan(wxEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnCloseWindow(wxCloseEvent& event);
  // 0 when the request went out, 1 when no password was entered.
  int SendRelease();
  void OnReleaseReply(const std::string& name);
  void ReturnResult(const std::string& result);
  // False when the window must wait for the label program before it ends.
  bool PrintLabels(const ReleaseData& release);
  bool ServeLabelJob(const ReleaseData& release);
  void OnLabelWait(wxTimerEvent& event);
  // In the middle of the work area and above other windows, its size kept:
  // a release that waits for its user is seen.
  void ShowInFront();
  std::vector<ReleaseItem> LoadItems() const;
  void SetScanFilter(bool scanning);
  // Adds the ids `count` times to the load; false on a database failure.
  void AddToLoad(long id, long count);
  // The quantity of a template from the number box, 0 … 100; 0 when the
  // user cancelled.
  long AskQuantity();
  void FocusScanField();

  ReleaseContext context_;
  std::unique_ptr<PackRows> pack_rows_;
  std::unique_ptr<OrlanDcomHandler> link_;
  std::unique_ptr<CAnimQueue> pulse_;
  PackedLoad packed_load_;
  wxNotebook* notebook_ = nullptr;
  wxPropertyGrid* grid_ = nullptr;
  wxButton* ok_ = nullptr;
  wxComboBox* users_ = nullptr;
  wxPanel* process_page_ = nullptr;
  wxPanel* scan_page_ = nullptr;
  wxPanel* page_holder_ = nullptr;
  wxGauge* gauge_ = nullptr;
  CPackTreeList* choice_list_ = nullptr;
  CPackTreeList* load_list_ = nullptr;
  wxTextCtrl* scan_field_ = nullptr;
  wxButton* scan_button_ = nullptr;
  wxChoice* filter_ = nullptr;
  std::vector<std::string> user_field_names_;
  int user_field_counter_ = 0;
  bool scanning_ = false;
  bool built_ = false;
  bool released_ = false;
  std::string user_name_;
  std::unique_ptr<label::CLabelJobServer> label_server_;
  std::string label_service_;
  pid_t label_program_ = 0;
  wxTimer label_wait_;
};

}  // namespace kelo::release
