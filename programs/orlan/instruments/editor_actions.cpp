/*
 * Carries a press of Save or Delete through to the store and reports the result. Both buttons
 * first need a name from ObtainUser; without one the login is requested and the action ends there,
 * and OnLoginAnswered merely keeps the name until the command is run again. Save then validates
 * both grids, merges their values into one request and asks if NeedsConfirmation calls for it,
 * while Delete asks every time. The notices and ClosePane follow only a store call that succeeded.
 */
#include "programs/orlan/instruments/editor_actions.h"

#include <wx/intl.h>
#include <wx/utils.h>

#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::instruments {
namespace {

using kelo::ui::Tr;
using kelo::ui::TrUtf8;

}  // namespace

InstrumentEditorActions::InstrumentEditorActions(EditorMode mode, InstrumentPropGrid& left,
                                                 InstrumentCustomPropGrid& right, InstrumentStore& store,
                                                 AuthProvider& auth, GridOwner& owner, EditorHooks& hooks)
    : mode_(mode), left_(left), right_(right), store_(store), auth_(auth), owner_(owner), hooks_(hooks) {}

std::optional<std::string> InstrumentEditorActions::ObtainUser(int pending_command) {
  if (auth_.HasUser()) return auth_.user_name();
  if (!authorised_user_.empty()) {
    // One login covers one action. A moved-from string need not be empty, so the explicit clear is
    // what makes the next action ask again.
    std::string user = std::move(authorised_user_);
    authorised_user_.clear();
    return user;
  }
  hooks_.RequestLogin(pending_command);
  return std::nullopt;
}

void InstrumentEditorActions::OnLoginAnswered(const std::string& user, long status) {
  if (status == 0 && !user.empty()) authorised_user_ = user;
}

void InstrumentEditorActions::OnSave() {
  if (const auto user = ObtainUser(kCommandSave)) Save(*user);
}

void InstrumentEditorActions::OnDelete() {
  if (const auto user = ObtainUser(kCommandDelete)) Delete(*user);
}

SaveRequest InstrumentEditorActions::Collect() const {
  SaveRequest request;
  request.mode = mode_;
  CollectedValues left = left_.CollectValues();
  request.values = std::move(left.values);
  for (ColumnEntry& entry : right_.CollectValues()) request.values.push_back(std::move(entry));
  request.quantity = left.quantity;
  request.clone_contents = left.clone_contents;
  // LoadInstrument sets instrument_id() to 0 when creating from a template, so the source's id has
  // to come from the loaded row.
  if (mode_ == EditorMode::kCreateFromTemplate) request.template_id = left_.loaded_row().GetInteger("InstrID");
  if (mode_ == EditorMode::kEdit) request.instrument_id = left_.instrument_id();
  // A stored record's documents were written as they changed.
  if (mode_ != EditorMode::kEdit) request.documents = right_.NewDocuments();
  return request;
}

// True means failure, with the store's message already shown, so callers have nothing left to do
// but return false.
bool InstrumentEditorActions::Failed(const WriteOutcome& outcome) {
  if (outcome.ok()) return false;
  owner_.ShowStatus(outcome.message, kStatusAlarm);
  return true;
}

bool InstrumentEditorActions::Save(const std::string& user) {
  // The order matters: right_.Validate() starts by clearing the status line, so it must not run
  // once the left grid has put its alarm there.
  if (!left_.Validate() || !right_.Validate()) return false;
  const SaveRequest request = Collect();
  if (NeedsConfirmation(request)) {
    const std::string question =
        wxString::Format(Tr("You are creating %d individual data records! Would you like to continue?"),
                         request.quantity)
            .utf8_string();
    if (kelo::ui::ShowMessageBox(&left_, question, TrUtf8("Confirm input"),
                                 kelo::ui::MB_YESNO | kelo::ui::MB_ICONWARNING) != kelo::ui::IDYES) {
      return false;
    }
  }
  WriteOutcome outcome;
  {
    wxBusyCursor busy;
    outcome = store_.Save(request, ActorFor(user));
  }
  if (Failed(outcome)) return false;
  // After creating ids 10, 11 and 12 the main window shows 12. back() needs a non-empty list, so a
  // successful creation must report its ids.
  const std::int64_t shown = mode_ == EditorMode::kEdit ? request.instrument_id : outcome.created.back();
  hooks_.Notify(kNoticeShowInstrument, shown, {});
  hooks_.Notify(kNoticeRefreshLists, 0, kInstrumentTable);
  hooks_.ClosePane();
  return true;
}

bool InstrumentEditorActions::Delete(const std::string& user) {
  if (kelo::ui::ShowMessageBox(&left_, TrUtf8("Do you really want to irrevocably delete the displayed instrument?"),
                               TrUtf8("Confirm deletion"), kelo::ui::MB_YESNO | kelo::ui::MB_ICONQUESTION) !=
      kelo::ui::IDYES) {
    return false;
  }
  const std::int64_t id = left_.instrument_id();
  if (Failed(store_.Delete(id, ActorFor(user)))) return false;
  hooks_.Notify(kNoticeRefreshLists, id, kInstrumentTable);
  hooks_.Notify(kNoticeShowInstrument, id, {});
  // Closing comes last; nothing of this object is used after it.
  hooks_.ClosePane();
  return true;
}

}  // namespace kelo::orlan::instruments
