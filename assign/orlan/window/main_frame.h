// The assignment program's only top-level window: every view is a set of
// named panes of the pane manager, the message window follows the message
// log, and the menus switch the views. The instrument workflows' panes are
// stand-ins until those workflows exist.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <string>

#include "assign/orlan/core/message_log.h"
#include "assign/orlan/window/gui_manager.h"
#include "assign/orlan/window/placeholder_panes.h"
#include "corelib/sqlite/database.h"

namespace kelo::orlan {

enum MenuId {
  kIdLogout = wxID_HIGHEST + 100,
  kIdManageInstruments,
  kIdHomeScreen,
  kIdResetView,
  kIdMessageWindow,
  kIdInstrumentSelection,
  kIdDisplayImage,
  kIdCheckExpiry,
  kIdAuditTrail,
  kIdSettings,
  kIdIconReference,
};

inline constexpr char kProgramTitle[] = "Quorvane - KeloAssign plus - Sterile Goods Management";
inline constexpr int kInstrumentSelectionMode = 128;
inline constexpr int kAuditRowLimit = 500;

struct MainFrameContext {
  MessageLog* log = nullptr;
  // Null while the databases are not open.
  const kelo::sqlite::Database* main_db = nullptr;
  std::string language_code = "EN";
  std::string program_folder;
};

class LogList;

class MainFrame : public wxFrame {
 public:
  explicit MainFrame(MainFrameContext context);
  ~MainFrame() override;
  MainFrame(const MainFrame&) = delete;
  MainFrame& operator=(const MainFrame&) = delete;

  void ShowHome();
  void ShowInstrumentView(const std::string& argument);
  void ToggleLogPane();
  void ResetView();
  void ShowAuditTrail();
  // A new entry of the message log: the message window shows it.
  void FollowLog();

  CGuiManager& panes() { return panes_; }
  const InstrumentNotebook& instrument_notebook() const { return *instrument_notebook_; }
  const QueryGridStandIn& audit_grid() const { return *audit_grid_; }
  bool IsMenuChecked(int id) const;

 private:
  void BuildMenuBar();
  void BuildPanes();
  void AddCentrePane(wxWindow* window, const std::string& name, const wxString& caption);
  void FollowPaneChecks();
  void OpenManual(bool icon_reference);
  void OnMenu(wxCommandEvent& event);
  void OnPaneClose(wxAuiManagerEvent& event);

  MainFrameContext context_;
  CGuiManager panes_;
  wxString default_perspective_;
  LogList* log_list_ = nullptr;
  wxHtmlWindow* start_page_ = nullptr;
  InstrumentNotebook* instrument_notebook_ = nullptr;
  InstrumentSelection* instrument_selection_ = nullptr;
  QueryGridStandIn* audit_grid_ = nullptr;
};

}  // namespace kelo::orlan
