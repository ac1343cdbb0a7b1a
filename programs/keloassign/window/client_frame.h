// The client's one window: banner, menus, status bar and the five pages
// ("Sterile goods", "Material", "Patient view", "Usage verification",
// "Devalue product") over the patient the practice software handed over.
// It owns the standing connection to the controller, the trees of what is
// about to be assigned and the remark list.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/keloassign/core/client_settings.h"
#include "programs/keloassign/core/controller_connection.h"
#include "programs/keloassign/core/controller_link.h"
#include "programs/keloassign/core/installation.h"
#include "programs/keloassign/core/threaded_request.h"
#include "programs/keloassign/documents/charge_list.h"
#include "programs/keloassign/window/scan_collector.h"
#include "programs/keloassign/window/startup.h"
#include "programs/keloassign/window/tree_rows.h"
#include "kits/companion/codes/kelo_data.h"
#include "platform/ui/top_level_window.h"

class wxBookCtrlEvent;
class wxDataViewCtrl;
class wxDataViewEvent;
class wxDataViewItem;
class wxListBox;
class wxMenu;
class wxPrintDialogData;
class wxPropertyGridEvent;
class wxNotebook;
class wxPropertyGrid;
class wxTextCtrl;

namespace kelo::controller::erp {
class WebServiceHandler;
}

namespace kelo::assign {

class CWaitingWindow;
class ChargeTreeSink;
class WebReplyHandler;
enum class ReplyUse;
struct AssignedCharge;
struct AssignmentInput;
struct HtmlDocument;

struct ClientStart {
  std::string base_path;
  std::string language_code = "EN";
  Installation installation;
  LoadedPatient patient;
  std::optional<Bytes> client_key;
  // Skips the start-up connection (tests that need no controller).
  bool connect_at_start = true;
};

// The page numbers every handler decides by.
enum Page { kSterileGoods = 0, kMaterial = 1, kPatientView = 2, kUsageVerification = 3, kDevalue = 4 };

// Shows a print dialog over `data`; true when the user chose to print.
using PrintDialog = std::function<bool(wxWindow* parent, wxPrintDialogData& data)>;
// The toolkit's print dialog.
bool ToolkitPrintDialog(wxWindow* parent, wxPrintDialogData& data);

// The mark of a charge checked on request instead of scanned.
inline constexpr int kShownFromPatientView = 7777;

// 0 found, 1 no discovery reply, 2 no TCP connection.
enum ConnectResult { kConnected = 0, kNoUdp = 1, kNoTcp = 2 };

class CClientFrame : public wxFrame {
 public:
  explicit CClientFrame(ClientStart start);
  ~CClientFrame() override;

  // The scan processing that takes a code from a scan field: field id, code,
  // and 7777 when it comes from "Show usage verification". Tests that look
  // at the fields alone put their own in place of the controller checks.
  using ScanHandler = std::function<void(int field, const std::string& code, int marker)>;
  void SetScanHandler(ScanHandler handler) { scan_handler_ = std::move(handler); }

  int page() const;
  CTreeRowsModel& assignment_rows() { return *assignment_rows_; }
  CTreeRowsModel& material_rows() { return *material_rows_; }
  wxDataViewCtrl* assignment_tree() const { return assignment_tree_; }
  wxDataViewCtrl* material_tree() const { return material_tree_; }
  wxListBox* remarks() const { return remarks_; }
  const wxImageList& tree_images() const { return tree_images_; }

  void EnableSendButtons(bool enable);
  // Removes the selected row of the tree when it is a top-level one, as a
  // double click does.
  void RemoveSelectedRow(wxDataViewCtrl* tree);
  void RemoveRow(wxDataViewCtrl* tree, const wxDataViewItem& item);

  void ShowWaiting(bool show, const std::string& message);
  CWaitingWindow* waiting_window() const { return waiting_.get(); }

  // The connection values and the standing connection.
  const ConnectionValues& connection_values() const { return values_; }
  void SetConnectionValues(const ConnectionValues& values) { values_ = values; }
  const std::string& host_status() const { return host_status_; }
  bool connected() const { return connection_ != nullptr; }
  // Finds (with discovery) and connects the controller; a test keeps the
  // standing connection as it was, whatever it finds.
  ConnectResult ConnectController(bool test, const ConnectionValues& values, bool discovery);
  IniWriteResult WriteSettings() const;
  std::filesystem::path SettingsPath() const;
  void OnEditConnection();
  // The reply of request 252 (empty when none came); none without a
  // connection even after one reconnection.
  std::optional<std::string> RequestMaterialData(const std::string& job);
  // A dropped or double-clicked material into the assigned list, once.
  bool AddMaterialFromJob(const std::string& job);
  void OnEditProductParameters();
  // The page's document as a PDF, opened with the desktop's viewer.
  void OnPdfPrint();
  // The page's document printed where the print dialog chose: a printer,
  // or a PDF or PostScript file, complete or absent.
  void OnPrint();
  // Tests answer the print dialog in place of the toolkit's.
  void SetPrintDialog(PrintDialog dialog) { print_dialog_ = std::move(dialog); }

  // The context menu of a charge grid's row on the page shown; none when
  // the row has none.
  std::unique_ptr<wxMenu> GridContextMenu(const wxString& row_name) const;
  void OnShowUsageVerification();

  // The files of documents this client wrote, removed when it closes.
  void KeepWrittenDocument(std::filesystem::path path) { written_documents_.push_back(std::move(path)); }
  const kelo::controller::CKeloData& where_used() const { return where_used_; }
  // Set once the window is about to close by itself (an update refused or
  // fetched).
  bool ending() const { return ending_; }
  // Set once the assignment reached the controller.
  void MarkSent() { sent_ = true; }

 private:
  void CreateLayout();
  void CreateMenus();
  wxWindow* CreateMainPanel(wxWindow* parent);
  wxWindow* CreateMaterialPage(wxWindow* parent);
  wxWindow* CreatePatientViewPage(wxWindow* parent);
  wxWindow* CreateUsagePage(wxWindow* parent);
  wxWindow* CreateDevaluePage(wxWindow* parent);
  void FillPatientGrid(wxPropertyGrid* grid) const;
  wxDataViewCtrl* MakeTree(wxWindow* parent, int id, CTreeRowsModel& model, const char* first, const char* second);
  void BindEvents();
  void ConnectAtStart();

  void OnTreeActivated(wxDataViewEvent& event);
  void OnChargeTreeSelected(wxDataViewEvent& event);
  void OnMaterialSelected(wxDataViewEvent& event);
  void ClearProductInfo();
  void OnScannerKey(wxKeyEvent& event);
  void OnRemarkDoubleClick(wxCommandEvent& event);
  void OnRemarkRelease(wxMouseEvent& event);
  void OnHelpManual(wxCommandEvent& event);
  void OnAbout(wxCommandEvent& event);
  void OnCancelAll(wxCommandEvent& event);
  void OnClose(wxCloseEvent& event);
  void OnScanEnter(wxCommandEvent& event);
  void OnGridRightClick(wxPropertyGridEvent& event);
  void OnGridDoubleClick(wxPropertyGridEvent& event);
  void OnGridSelected(wxPropertyGridEvent& event);
  void FocusScanField();
  void CleanUpFiles();

  // The scan processing (in flows/scan_processing.cpp).
  wxTextCtrl* ScanFieldOfPage() const;
  void ProcessScan(int field_id, const std::string& text, int marker);
  // False when the codes after it are dropped (a batch number to devalue).
  bool ProcessCode(const std::string& code);
  // Lists and prefixed codes of scanners that send no Enter.
  void OnScanTextChanged(wxCommandEvent& event);

  // The patient view (in flows/patient_view.cpp).
  // The reply of request 238 (empty when none came); none without a
  // connection even after one reconnection.
  std::optional<std::string> SearchPatients(const std::string& text);
  void OnPatientSearch(wxCommandEvent& event);
  void RequestChargeList(bool all);
  void StartChargeList(const std::string& filter, const char* failure_text);
  void ShowChargeList(const ThreadedOutcome& outcome);
  void OnNotebookPageChanged(wxBookCtrlEvent& event);

  // The documents (in flows/document_commands.cpp): none on a page that
  // prints nothing.
  std::optional<HtmlDocument> DocumentOfPage() const;

  // The update check (in flows/update_check.cpp).
  void CheckForUpdate();
  void HandOverPatient(const std::filesystem::path& folder);
  void ShowUpdateDownloaded(const ThreadedOutcome& outcome);
  // Closes the window once the current event is handled.
  void EndClient();

  // The material page (in flows/material_page.cpp).
  void BindMaterialPage();
  void OnMaterialSearch(wxCommandEvent& event);
  void ListSearchResults(const kelo::controller::CKeloData& data);
  std::string JobOfRow(const TreeRow& row) const;
  void OnMaterialActivated(wxDataViewEvent& event);
  void OnMaterialBeginDrag(wxDataViewEvent& event);
  void AddMaterial(const kelo::controller::CKeloData& data);
  void ShowProductInfo(const TreeRow& row);
  static std::optional<std::string> StoredWordOf(const std::string& reply);
  // The dialog's values after OK.
  std::optional<kelo::controller::CKeloData> AskMaterialParameters(const kelo::controller::CKeloData& data,
                                                                   const std::string& header);
  void OnMaterialScan(wxCommandEvent& event);
  void LookUpMaterial(const std::string& code);
  // False when the user cancelled or the controller did not store it.
  bool StoreNewMaterial(kelo::controller::CKeloData& answer, const std::string& scan_code);
  // A check that finds no connection reconnects once and asks again.
  CheckAnswer CheckWithReconnect(std::uint8_t request, const std::u16string& check_text);
  // False after the failure's box, with the page's field cleared.
  bool CheckPassed(const CheckAnswer& answer, int checking_page, const std::string& code);
  void ScanSterileGoods(const std::u16string& check_text, const std::string& code);
  void ScanWhereUsed(const std::u16string& check_text, const std::string& code);
  void ScanDevalue(const std::u16string& check_text, const std::string& code);
  // MyKelo mode: the web service resolves what the controller checks.
  bool my_kelo() const { return start_.installation.my_kelo; }
  // The handler with the controller's account (request 199).
  kelo::controller::erp::WebServiceHandler& WebService();
  void MakeWebService();
  void ScanSterileGoodsOnWeb(const std::string& code);
  // The web service's record of the code read by `reader`; the box text
  // when there is none (`unreadable` for a reply the reader could not read).
  std::string LookUpOnWeb(const std::string& code, ReplyUse use, ChargeTreeSink* tree, WebReplyHandler& reader,
                          const char* unreadable);
  // Sending the assignment (in flows/assignment_send.cpp): "OK" on every
  // page sends it and, once sent, ends the client.
  void OnSendAndClose(wxCommandEvent& event);
  AssignmentInput AssignmentOfLists() const;
  // False when it could not be written to the controller.
  bool SendAssignmentRequest(const AssignmentInput& input);
  // The boxes of a failed load-use report: the first line when the call
  // failed, the text before the code when the service refused it.
  struct LoadUseTexts {
    const char* failed;
    const char* refused;
  };
  // MyKelo mode: marks the load as used on the web service; a failure is
  // told in a box and nothing else is held back.
  void ReportLoadUsed(const std::string& load_id, const std::string& code, const LoadUseTexts& texts);
  // MyKelo mode's devalue (in flows/web_devalue.cpp): the record the web
  // service names for the code, sent as 236, then its load reported used.
  void DevalueOnWeb(const std::string& code);
  void SendWebDevalue(const AssignedCharge& charge, const std::string& code);

  ClientStart start_;
  ConnectionValues values_;
  std::string host_status_;
  std::unique_ptr<ControllerConnection> connection_;
  wxImageList tree_images_;
  wxObjectDataPtr<CTreeRowsModel> assignment_rows_;
  wxObjectDataPtr<CTreeRowsModel> material_rows_;
  wxObjectDataPtr<CTreeRowsModel> material_results_;
  wxNotebook* notebook_ = nullptr;
  wxTextCtrl* scan_field_ = nullptr;
  wxTextCtrl* usage_scan_field_ = nullptr;
  wxTextCtrl* devalue_scan_field_ = nullptr;
  wxTextCtrl* material_field_ = nullptr;
  wxDataViewCtrl* assignment_tree_ = nullptr;
  wxDataViewCtrl* material_tree_ = nullptr;
  wxListBox* remarks_ = nullptr;
  wxTimer remark_guard_;
  ScanCollector collector_;
  ScanHandler scan_handler_;
  PrintDialog print_dialog_ = ToolkitPrintDialog;
  kelo::ui::TopLevelWindowPtr<CWaitingWindow> waiting_;
  std::vector<std::filesystem::path> written_documents_;
  bool sent_ = false;
  bool removing_row_ = false;
  // Made on first use in MyKelo mode, with the controller's account.
  std::unique_ptr<kelo::controller::erp::WebServiceHandler> web_service_;
  bool has_web_account_ = false;
  // The last where-used answer (page 3) or devalued product (page 4).
  kelo::controller::CKeloData where_used_;
  bool searching_patients_ = false;
  bool searching_materials_ = false;
  bool scanning_material_ = false;
  bool ending_ = false;
  RowNumbers row_numbers_;
  // Last, so its receive thread is joined before anything it reports to.
  ThreadedRequest threaded_request_;
};

}  // namespace kelo::assign
