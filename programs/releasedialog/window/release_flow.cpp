// The release road of the window: OK checks the load and asks for the
// password, the main program's answer either asks again or completes the
// release (the result back to the starter, then the labels), and Cancel
// or closing give back a load this window marked.
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/propgrid/propgrid.h>

#include <algorithm>
#include <ctime>

#include "kits/companion/launcher/program_launcher.h"
#include "kits/companion/exchange/job_exchange_client.h"
#include "kits/companion/exchange/label_job_server.h"
#include "programs/releasedialog/release/label_service.h"
#include "programs/releasedialog/release/load_give_back.h"
#include "programs/releasedialog/release/release_checks.h"
#include "programs/releasedialog/window/password_dialogs.h"
#include "programs/releasedialog/window/release_dialog.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::release {
namespace {

using kelo::ui::Tr;
using kelo::ui::TrUtf8;

constexpr char kEvaluationName[] = "9:Prozessbeurteilung";
constexpr char kReleaseName[] = "9:Produktfreigabe";
constexpr char kReleaseCommand[] = "Clearing";
constexpr char kResultItem[] = "STD_ReleaseJob";
constexpr int kLabelWaitMs = 100;

// Translates the caption only; `text` must come in translated, as callers often put it together
// from several parts.
int Box(wxWindow* parent, const std::string& text, const char* caption, UINT type) {
  return ui::ShowMessageBox(parent, text, TrUtf8(caption), type);
}

// Formats the local time. The buffer holds 31 characters and the end mark; the longest format used
// here, "%Y-%m-%d %H:%M:%S", gives 19. A format that yields more would not fit.
std::string Now(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// A database NULL becomes an empty string, so a caller cannot tell it from an empty text.
std::string Text(const dbDataset& row, std::string_view name) {
  const wxVariant value = row.GetField(name);
  return value.IsNull() ? std::string() : value.MakeString().utf8_string();
}

// A missing property and a list without a selection (-1) both give 0, the same as "unknown";
// "Failed" gives 2.
int Position(wxPropertyGrid* grid, const char* name) {
  const wxPGProperty* property = grid->GetProperty(name);
  return property == nullptr ? 0 : std::max(0, property->GetChoiceSelection());
}

}  // namespace

// Flattens the load list into plain records. Groups and items without a valid row are left out,
// and without load lists the result is empty. It reads the tree anew on each call, so the result
// is a snapshot that later changes to the list do not touch.
std::vector<ReleaseItem> CReleaseDialog::LoadItems() const {
  std::vector<ReleaseItem> items;
  if (load_list_ == nullptr) return items;
  // A list may show a root of its own below the control's hidden one. Items directly under the
  // root in use are top level; an instrument inside a pack has the pack as its parent and is not.
  const wxTreeListItem top = load_list_->visible_root().IsOk() ? load_list_->visible_root() : load_list_->GetRootItem();
  for (const wxTreeListItem item : load_list_->Items()) {
    const PackTreeItemData* data = load_list_->ItemData(item);
    if (data == nullptr || data->IsGroup() || !data->row().valid()) continue;
    const dbDataset& row = data->row();
    ReleaseItem entry;
    entry.instrument_id = row.GetLong("InstrID");
    entry.have_parent = row.GetLong("HaveParent");
    entry.name = Text(row, "InstrName");
    entry.serial = Text(row, "InstrSerial");
    entry.durability = row.GetLong("InstrDurability");
    entry.active_process = row.GetLong("InstrActProc");
    entry.max_process = row.GetLong("InstrMaxProc");
    entry.is_template = row.GetLong("InstrIsTemplate");
    entry.counter_id = row.GetLong("CounterID");
    entry.auto_label = row.GetLong("InstrAutoLabel");
    entry.label_count = row.GetLong("InstrLabelCount");
    entry.text = load_list_->GetItemText(item, 0).utf8_string();
    entry.serial_column = load_list_->GetItemText(item, 1).utf8_string();
    entry.top_level = load_list_->GetItemParent(item) == top;
    items.push_back(std::move(entry));
  }
  return items;
}

ReleaseData CReleaseDialog::CurrentRelease(const std::string& released_at) const {
  const controller::CKeloData& job = context_.job;
  ReleaseData data;
  data.proc_id = job.GetValue("ProcID");
  data.data_file = job.GetValue("ProcDatafile");
  data.dev_kelo_id = job.GetValue("DevKeloID");
  data.device_name = job.GetValue("D4");
  data.manufacturer = job.GetValue("D10");
  data.device_cycle = job.GetValue("D12");
  data.process_start = job.GetValue("4");
  data.process_end = job.GetValue("5");
  data.batch = job.GetValue("8");
  data.program = job.GetValue("9");
  data.evaluation = Position(grid_, kEvaluationName);
  data.product_release = Position(grid_, kReleaseName);
  // Once a request went out, the name sent with it counts, even if the box was changed while the
  // answer was awaited. Before that the box is read.
  data.user = user_name_.empty() ? users_->GetValue().utf8_string() : user_name_;
  data.device_class = context_.device.device_class;
  // A load id counts only while the load is marked; otherwise 0 is passed on.
  data.marked_load_id = packed_load_.marked ? packed_load_.load_id : 0;
  data.released_at = released_at;
  data.load_lists = has_load_lists();
  data.items = LoadItems();
  return data;
}

void CReleaseDialog::OnOk(wxCommandEvent& /*event*/) {
  // Without load lists there is nothing to check and OK leads straight to the password. With them
  // an exhausted instrument stops the release, while an empty load only needs a confirmation.
  if (has_load_lists()) {
    const std::vector<ReleaseItem> items = LoadItems();
    if (!items.empty()) {
      // Nothing is released while an instrument past its maximum is in the
      // load: it must be taken out first.
      const std::vector<std::string> exhausted = ExhaustedInstruments(items);
      if (!exhausted.empty()) {
        std::string text =
            TrUtf8("The instruments shown must not be used! The maximum processing count was exceeded.") + "\n";
        for (const std::string& line : exhausted) text += "\n" + line;
        Box(this, text, "Remove instruments", ui::MB_OK | ui::MB_ICONERROR);
        return;
      }
    } else if (Box(this,
                   TrUtf8("You haven't choosen any loading!") + "\n" +
                       TrUtf8("Do you want to release without specifying the load?"),
                   "Load missing", ui::MB_YESNO | ui::MB_ICONINFORMATION) != ui::IDYES) {
      return;
    }
  }
  // Only the missing password is told here. A request that could not be sent returns 0 as well,
  // because SendRelease has already shown its own box for it.
  if (SendRelease() == 1) Box(this, TrUtf8("No password entered!"), "Error", ui::MB_OK | ui::MB_ICONERROR);
}

int CReleaseDialog::SendRelease() {
  const std::string prompt = TrUtf8("Please insert password");
  std::string password = AskPassword({this, prompt, prompt});
  // Leaves before anything is built or user_name_ is changed, so a cancelled box keeps the earlier
  // state.
  if (password.empty()) return 1;
  std::unique_ptr<CPramixRequest> request =
      link_->CreateReleaseRequest(context_.job.GetValue("ProcDatafile"), kReleaseCommand);
  for (const std::string& name : user_field_names_) {
    const wxPGProperty* field = grid_->GetProperty(wxString::FromUTF8(name));
    // The main program gets the field's visible label; the internal name serves only to find the
    // property.
    if (field != nullptr) AddUserField(*request, field->GetLabel().utf8_string(), field->GetValueAsString().utf8_string());
  }
  if (has_load_lists()) {
    int line = 0;
    for (const ReleaseItem& item : LoadItems()) {
      // Nested instruments are marked by a prefix: one named "Clamp" with serial 12 gives "Clamp,
      // Ser.Nr: 12" at top level and " |------ Clamp, Ser.Nr: 12" inside a pack. The numbering
      // runs on over both levels, as Load-1, Load-2 and so on.
      const std::string value = (item.top_level ? "" : " |------ ") + item.text + ", " + TrUtf8("Ser.Nr: ") +
                                item.serial_column;
      AddUserField(*request, wxString::Format(Tr("Load-%d"), ++line).utf8_string(), value);
    }
  }
  // Sends the positions as text: "Passed" with "No" goes out as "1" and "2".
  SetReleaseResult(*request, std::to_string(Position(grid_, kEvaluationName)),
                   std::to_string(Position(grid_, kReleaseName)));
  // Kept for the time after the answer: OnReleaseReply saves it as the last user and
  // CurrentRelease puts it into the result.
  user_name_ = users_->GetValue().utf8_string();
  SetUserPassword(*request, user_name_, password);
  password.assign(password.size(), '\0');
  // The request now belongs to the link. Success means only that it went out; the verdict arrives
  // later through OnLinkEvent.
  if (!link_->SendReleaseRequest(std::move(request)))
    Box(this, TrUtf8("The release request could not be sent to the main program."), "Error on release",
        ui::MB_OK | ui::MB_ICONERROR);
  return 0;
}

void CReleaseDialog::OnReleaseReply(const std::string& name) {
  // A further reply after the grant is dropped, or the result would be returned and the labels
  // started twice.
  if (released_) return;
  if (link_->IsReleaseRejected(name)) {
    Box(this, TrUtf8("Wrong password or insufficient rights!"), "Error on release", ui::MB_OK | ui::MB_ICONERROR);
    // Asks again at once. Cancelling this second box ends the attempt without a message, and the
    // window stays open for another OK.
    SendRelease();
    return;
  }
  // Set before the steps below, as their message boxes let further events in. It also tells
  // OnCloseWindow that the load is used and must not be given back.
  released_ = true;
  WriteLastUser(user_name_);
  const ReleaseData release = CurrentRelease(Now("%Y-%m-%d %H:%M:%S"));
  ReturnResult(BuildReleaseResult(release));
  // On false the window has to live on for the label program, and OnLabelWait destroys it later.
  if (PrintLabels(release)) Destroy();
}

void CReleaseDialog::ReturnResult(const std::string& result) {
  label::CIpcClient starter;
  const ReleaseEndpoint& endpoint = context_.endpoint;
  // A starter that cannot be reached is passed over without a message; the release stays granted
  // and the labels still follow.
  if (starter.Connect(endpoint.host, endpoint.service, endpoint.topic) != label::ConnectResult::kConnected) return;
  starter.Poke(kResultItem, text::Utf8ToUtf16(result));
  starter.Disconnect();
}

bool CReleaseDialog::PrintLabels(const ReleaseData& release) {
  const LabelDecision decision = DecideLabels(has_load_lists(), release.items.size(), context_.device.label_flag,
                                              release.evaluation, release.product_release);
  if (decision == LabelDecision::kLabelJob) return ServeLabelJob(release);
  // The program is started only for this decision, and nobody waits for its end. A failed start is
  // told but still returns true, so the window closes. The time format yields two digits each for
  // year, month and day, then four literal zeros.
  if (decision == LabelDecision::kProcessLabel &&
      app::CurrentProgramLauncher().StartCompanionProcess(
          LabelProgramPath(context_.settings.label_folder),
          ProcessLabelArguments(context_.endpoint.language, release, Now("%y%m%d0000"))) < 0)
    Box(this, TrUtf8("The label program could not be started."), "Error", ui::MB_OK | ui::MB_ICONERROR);
  return true;
}

bool CReleaseDialog::ServeLabelJob(const ReleaseData& release) {
  const LabelJob job = BuildLabelJob(release);
  // A job without labels needs neither server nor program, so the window may end at once.
  if (job.label_count == 0) return true;
  label_server_ = std::make_unique<label::CLabelJobServer>(text::Utf8ToUtf16(job.text));
  // The server listens before the program starts, because the program is given the service name on
  // its command line. An empty name means no service was found and takes the same way as a failed
  // start.
  label_service_ = ListenOnFreeService(*label_server_, RandomLabelService);
  const pid_t started =
      label_service_.empty()
          ? -1
          : app::CurrentProgramLauncher().StartCompanionProcess(LabelProgramPath(context_.settings.label_folder),
                                                                LabelJobArguments(context_.endpoint.language,
                                                                                  label_service_));
  if (started < 0) {
    label_server_.reset();
    Box(this, TrUtf8("The label program could not be started."), "Error", ui::MB_OK | ui::MB_ICONERROR);
    return true;
  }
  // The server answers from the event loop, which runs on while the
  // disabled window waits for the label program's end.
  label_program_ = started;
  Disable();
  // SetOwner comes before Bind because it gives the timer a new id; an id read earlier would no
  // longer match and the ticks would reach no handler.
  label_wait_.SetOwner(this);
  Bind(wxEVT_TIMER, &CReleaseDialog::OnLabelWait, this, label_wait_.GetId());
  label_wait_.Start(kLabelWaitMs);
  return false;
}

void CReleaseDialog::OnLabelWait(wxTimerEvent& /*event*/) {
  // Polled on each tick, so the window ends at most about one interval after the label program.
  if (app::CurrentProgramLauncher().CompanionRunning(label_program_)) return;
  label_wait_.Stop();
  label_server_.reset();
  Destroy();
}

void CReleaseDialog::ShowInFront() {
  CentreOnScreen();
  // The style is set only once, while the centring above is repeated on every call.
  if (!HasFlag(wxSTAY_ON_TOP)) SetWindowStyleFlag(GetWindowStyleFlag() | wxSTAY_ON_TOP);
}

void CReleaseDialog::OnCloseWindow(wxCloseEvent& event) {
  // A veto keeps the label server alive while its program may still ask for the job. A close that
  // cannot be vetoed goes through regardless.
  if (label_wait_.IsRunning() && event.CanVeto()) {
    event.Veto();
    return;
  }
  // After a grant the load stays as marked. If giving it back fails, the user is told and the
  // window closes all the same.
  if (!released_ && context_.database) {
    const kelo::sqlite::Outcome outcome = GiveBackLoad(*context_.database, packed_load_);
    if (outcome.ok()) {
      packed_load_.marked = false;
    } else {
      Box(this,
          TrUtf8("Database error when clearing load") + "\n" + kGiveBackStepCode +
              std::to_string(outcome.primary()) + ":" + outcome.message,
          "Error", ui::MB_OK | ui::MB_ICONERROR);
    }
  }
  // This handler takes the place of the default one, so without this call the window would stay
  // open.
  Destroy();
}

}  // namespace kelo::release
