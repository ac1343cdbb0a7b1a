// Save and Delete of the instrument editor: the user the change is made
// for, the questions before it, the store's one transaction, and what the
// main window is told afterwards. A save or delete that did not happen
// leaves the editor open with the reason on its status line, so no input
// is lost and nothing is announced as done.
#pragma once

#include <wx/defs.h>

#include <cstdint>
#include <optional>
#include <string>

#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/instruments/grid_owner.h"
#include "programs/orlan/instruments/instrument_custom_prop_grid.h"
#include "programs/orlan/instruments/instrument_prop_grid.h"
#include "programs/orlan/instruments/instrument_store.h"

namespace kelo::orlan::instruments {

inline constexpr int kNoticeRefreshLists = 782;
inline constexpr int kNoticeShowInstrument = 784;
inline constexpr int kCommandSave = wxID_SAVE;
inline constexpr int kCommandDelete = wxID_DELETE;
inline constexpr char kInstrumentTable[] = "tblInstruments";

// What the editor's pane does for Save and Delete.
class EditorHooks {
 public:
  virtual ~EditorHooks() = default;
  // Opens the login for one action; its answer comes back through
  // InstrumentEditorActions::OnLoginAnswered.
  virtual void RequestLogin(int pending_command) = 0;
  // A notice to the main window.
  virtual void Notify(int code, std::int64_t id, const std::string& text) = 0;
  virtual void ClosePane() = 0;
};

class InstrumentEditorActions {
 public:
  InstrumentEditorActions(EditorMode mode, InstrumentPropGrid& left, InstrumentCustomPropGrid& right,
                          InstrumentStore& store, AuthProvider& auth, GridOwner& owner, EditorHooks& hooks);

  // The buttons: with a user, the operation; without one, the login.
  void OnSave();
  void OnDelete();
  // The login's answer: status 0 authorises the user for one action.
  void OnLoginAnswered(const std::string& user, long status);

  bool Save(const std::string& user);
  bool Delete(const std::string& user);

 private:
  std::optional<std::string> ObtainUser(int pending_command);
  SaveRequest Collect() const;
  bool Failed(const WriteOutcome& outcome);
  Actor ActorFor(const std::string& user) const { return {user, auth_.FindUserId(user)}; }

  EditorMode mode_;
  InstrumentPropGrid& left_;
  InstrumentCustomPropGrid& right_;
  InstrumentStore& store_;
  AuthProvider& auth_;
  GridOwner& owner_;
  EditorHooks& hooks_;
  std::string authorised_user_;
};

}  // namespace kelo::orlan::instruments
