/*
 * Follows one device record from attaching its storage to its release. AttachStorage reads the
 * lasting facts and tells the host; Refresh then rereads the sections, rebuilds the title and, on
 * a changed state, calls OnStateChanged, which detects the end of a cycle and starts the finishing
 * steps. For a live record, Refresh also puts sinks on the properties it meets, and DetachStorage
 * drops them all. The phase, the list colour and the permitted commands are derived from the same
 * few members, so those must be current before the host asks.
 */
#include "frame/documents/doc_record.h"

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/dialog_provider.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/wrappers/engine_user.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/message_writer.h"
#include "kits/dialog_kit/window_helpers.h"
#include "record_format/process_data.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_signatory.h"

namespace kelo::documents {

using kelo::devices_engine::IEngineDevices;
using kelo::records::KeloRecordsEvents_t;
using kelo::records::srreRecordEnd;
using kelo::records::srreRecordStart;
using kelo::records::srreRecordStateChanged;
using kelo::security::IEngineSecurity;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriterMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreObjectRecord;
using kelo::store::CKeloStoreProcessData;

using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreSignatory;

using kelo::filesystem::IEngineFileSystem;
namespace {

using kelo::app::CKeloApp;
using kelo::app::CProfileSettings;

// The properties the document reads and follows.
constexpr ULONG kInfoDeviceName = CKeloStoreDeviceInformation::DEVICE_NAME;
constexpr ULONG kInfoState = CKeloStoreDeviceInformation::STATE;
constexpr ULONG kInfoDeviceId = CKeloStoreDeviceInformation::DEVICE_ID;
constexpr ULONG kInfoCounter = CKeloStoreDeviceInformation::CYCLE_COUNTER;
constexpr ULONG kInfoControlFlags = 17;
constexpr ULONG kDataStart = kelo::record_format::process_data::kStart.id;
constexpr ULONG kDataStage = kelo::record_format::process_data::kStage.id;
constexpr ULONG kDataProgram = kelo::record_format::process_data::kProgramName.id;

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The document name: the second field of the record template's string.
CString DocumentName() {
  // For "A\nB\nC" begin is 1 and end is 3, so Mid(2, 1) gives "B". A string without a line break
  // gives an empty name.
  const CString text = LoadText(kRecordTemplate);
  const int begin = text.Find('\n');
  if (begin < 0) return CString();
  const int end = text.Find('\n', begin + 1);
  return text.Mid(begin + 1, end < 0 ? -1 : end - begin - 1);
}

// An invalid parent gives an invalid child, so lookups can be chained and only the last result
// needs a check.
CKeloStorage Child(const CKeloStorage& parent, LPCSTR class_id) {
  return parent.IsValid() ? parent.GetStorage(class_id, sofNoCreate) : CKeloStorage();
}

// The value of an unsigned property, 0 when it is absent or empty.
ULONG UnsignedOf(const CKeloProperty& property) {
  return property.IsValid() && property.HasValue() ? property.GetValueULong() : 0;
}

}  // namespace

RecordDocumentServices RecordDocumentServicesOf(CKeloApp& app) {
  // The values are matched by position, so their order must follow RecordDocumentServices.
  return {app.Engines(), app, app.Window(), app, app.GetSessionServices()};
}

CDocRecord::CDocRecord(IRecordDocumentHost& host, RecordDocumentServices services)
    : host_(host), services_(std::move(services)) {}

CDocRecord::~CDocRecord() {
  // The audit comes first because DetachStorage empties storage_.
  AuditRecord();
  DetachStorage();
}

// ---- attaching ---------------------------------------------------------------

void CDocRecord::AttachStorage(const CKeloStorage& storage, bool follow) {
  // Runs even for an invalid storage, which therefore leaves the document empty. It also has to
  // come before path_ is overwritten, since the old path is the key for leaving the document
  // manager.
  DetachStorage();
  if (!storage.IsValid()) return;
  storage_ = storage;
  path_ = kelo::app::CFileSystemHandler::GetInstance()->GetRecordFileName(storage_, false, 0);
  // Determined once per attachment: both the user and the security engine must be there, or
  // CanFinish stays false.
  can_sign_ = services_.engines.User() && services_.engines.Security();
  const CKeloStorage device = GetDeviceSection();
  const CKeloStorage information = Child(device, CKeloStoreDeviceInformation::GetClassId());
  control_flags_ = information.IsValid() ? UnsignedOf(information.GetProperty(kInfoControlFlags, sofNoCreate)) : 0;
  // Read before the host lists the document, because GetListColor depends on it.
  released_ = ReadReleased();
  if (follow) {
    // The display attribute of the signatory only matters while the
    // device writes the record; a record opened from a file stays as it is.
    if (!read_only_) {
      CManagedObjectPtr<CKeloStoreSignatory> signatory = CKeloStoreRecord(storage_).GetSignatory(false, false);
      CKeloProperty certificate =
          signatory ? signatory->GetStorage().GetProperty(4, sofNoCreate) : CKeloProperty();
      if (certificate.IsValid() && certificate.HasValue()) certificate.SetDisplay(48);
    }
    // Only a followed record gets the root sink and reports its start; OpenDocument attaches
    // without either.
    Watch(root_sink_, storage_.GetUnknown());
    ReportRecordEvent(srreRecordStart);
  }
  host_.ListDocument(true);
  if (kelo::app::CManagerDocuments* manager = host_.GetDocumentManager()) manager->Add(path_, storage_);
  if (kelo::app::ICommandBus* target = host_.GetRefreshTarget())
    target->PostCommand(kelo::app::ID_CMD_RECORD_STORAGE_CHANGED);
}

void CDocRecord::DetachStorage() {
  suffix_.Empty();
  // The host and the manager are told while storage_ is still valid; an empty document was never
  // listed, so it skips this.
  if (storage_.IsValid()) {
    host_.ListDocument(false);
    if (kelo::app::CManagerDocuments* manager = host_.GetDocumentManager()) manager->Remove(path_);
  }
  release_session_ = nullptr;
  client_release_ = nullptr;
  thumbnail_ = nullptr;
  DropSinks();
  storage_ = CKeloStorage();
}

bool CDocRecord::OpenDocument(const CString& path) {
  CComPtr<IEngineFileSystem> files = services_.engines.FileSystem();
  if (files) {
    const CComBSTR name(path.GetString());
    // Writing is tried first. When that open fails, the second pass opens the same file for
    // reading only, and the document becomes read-only.
    for (ULONG mode : {ULONG{smfSingleWriterMultiReader}, ULONG{smfMultiReader}}) {
      CComPtr<IDispatch> opened;
      if (FAILED(files->OpenStorage(name.m_str, mode, &opened)) || !opened) continue;
      // Set before attaching, so that whatever the host asks during AttachStorage already sees the
      // right mode.
      read_only_ = mode == smfMultiReader;
      AttachStorage(CKeloStorage(opened.Get()), false);
      if (storage_.IsValid()) return true;
    }
  } else {
    // Before the engines run (a start without its start-up) a record can
    // still be read, never written.
    const CKeloStorage opened = CKeloStorage::OpenFile(path.GetString(), smfMultiReader);
    if (opened.IsValid()) {
      read_only_ = true;
      AttachStorage(opened, false);
      if (storage_.IsValid()) return true;
    }
  }
  // Reached from both branches, when no attempt left a valid storage attached.
  CString text = LoadText(kStrCannotOpen);
  text.Replace("%1", path);
  kelo::dialogs::CMessageWriter::GetInstance()->WriteMessage(text);
  return false;
}

template <class Sink>
void CDocRecord::Watch(CComPtr<Sink>& slot, IUnknown* object) {
  // A filled slot keeps its first object until DropSinks, so Refresh may call this every time. The
  // slot is filled only when Advise succeeds; after a failure the next Refresh tries again.
  if (slot || !object) return;
  CComPtr<Sink> sink = MakeComObject<Sink>(host_.GetRefreshTarget());
  if (sink->Advise(object)) slot = sink;
}

void CDocRecord::DropSinks() {
  auto drop = [](auto& sink) {
    if (!sink) return;
    // The sink is parted from its owner before it is disconnected, and the document's reference
    // goes last.
    sink->SetOwner(nullptr);
    sink->Unadvise();
    sink = nullptr;
  };
  drop(root_sink_);
  drop(device_sink_);
  drop(state_sink_);
  drop(stage_sink_);
  drop(id_sink_);
  drop(counter_sink_);
  drop(start_sink_);
  drop(program_sink_);
}

CKeloStorage CDocRecord::GetDeviceSection() const { return Child(storage_, CKeloStoreDevice::GetClassId()); }

bool CDocRecord::ReadReleased() const {
  const CKeloStorage clearing = Child(GetDeviceSection(), CKeloStoreClearing::GetClassId());
  if (!clearing.IsValid()) return false;
  const CKeloProperty released_at = clearing.GetProperty(CKeloStoreClearing::RELEASED_AT, sofNoCreate);
  if (!released_at.IsValid()) return false;
  // Any value but empty or null counts as released; the value itself is not examined.
  const CComVariant value = released_at.GetValue();
  return value.vt != VT_EMPTY && value.vt != VT_NULL;
}

// ---- refreshing ----------------------------------------------------------------

void CDocRecord::Refresh() {
  // The suffix is built anew each time, in call order: device name "D", state text "S" and stage
  // text "P" give "D - S - P". ReadInformation must therefore run before ReadProcessData.
  suffix_.Empty();
  const bool live = IsLive();
  const CKeloStorage device = GetDeviceSection();
  if (device.IsValid()) {
    if (live) Watch(device_sink_, device.GetUnknown());
    ReadInformation(Child(device, CKeloStoreDeviceInformation::GetClassId()), live);
    ReadProcessData(Child(device, CKeloStoreProcessData::GetClassId()), live);
  }
  released_ = storage_.IsValid() && ReadReleased();
  title_ = DocumentName() + ": " + suffix_;
  host_.OnTitleChanged(title_);
  // Comes last because OnStateChanged relies on the stage and the release mark read above.
  if (last_state_ != state_) OnStateChanged(live);
}

// The device's name and, while it records, its state go into the title.
void CDocRecord::ReadInformation(const CKeloStorage& information, bool live) {
  if (!information.IsValid()) return;
  const CKeloProperty name = information.GetProperty(kInfoDeviceName, sofNoCreate);
  if (name.IsValid()) suffix_ += name.Build();
  const CKeloProperty state = information.GetProperty(kInfoState, sofNoCreate);
  if (live && state.IsValid()) Watch(state_sink_, state.GetInterface());
  // An absent or empty state reads as 0. Without an information section the method has already
  // returned and state_ keeps its former value.
  state_ = UnsignedOf(state);
  if (state_ == kStateRecording && state.IsValid()) {
    const CString text = state.Build();
    if (!text.IsEmpty()) suffix_ += " - " + text;
  }
  if (!live) return;
  // The device id and the counter are only watched here; neither goes into the title.
  const CKeloProperty id = information.GetProperty(kInfoDeviceId, sofNoCreate);
  if (id.IsValid()) Watch(id_sink_, id.GetInterface());
  const CKeloProperty counter = information.GetProperty(kInfoCounter, sofNoCreate);
  if (counter.IsValid()) Watch(counter_sink_, counter.GetInterface());
}

// The stage goes into the title; only a live record's stage can end its
// cycle.
void CDocRecord::ReadProcessData(const CKeloStorage& data, bool live) {
  if (!data.IsValid()) return;
  const CKeloProperty stage = data.GetProperty(kDataStage, sofNoCreate);
  if (stage.IsValid()) {
    if (live) {
      Watch(stage_sink_, stage.GetInterface());
      // Stays untouched for a record that is not live, which is why GetPhase reads the stage from
      // the storage in that case.
      stage_ = UnsignedOf(stage);
    }
    const CString text = stage.Build();
    if (!text.IsEmpty()) suffix_ += " - " + text;
  }
  if (!live) return;
  const CKeloProperty start = data.GetProperty(kDataStart, sofNoCreate);
  if (start.IsValid()) Watch(start_sink_, start.GetInterface());
  const CKeloProperty program = data.GetProperty(kDataProgram, sofNoCreate);
  if (program.IsValid()) Watch(program_sink_, program.GetInterface());
}

void CDocRecord::OnStateChanged(bool live) {
  host_.RepaintList();
  if (storage_.IsValid()) ReportRecordEvent(srreRecordStateChanged);
  // Only a record that a device writes changes through its state; a file
  // opened for viewing shows the state it was left in.
  if (!live) {
    // Without this, each further Refresh would report the same state change again.
    last_state_ = state_;
    return;
  }
  state_change_seen_ = true;
  // A cycle ends once: a record already finished is not finished (nor
  // released) again by a later change of its state.
  const bool ended = !cycle_ended_ && state_ != kStateRecording && stage_ - 1 <= 1;
  // Taken over before the steps below, so a Refresh they cause does not see the same change again.
  last_state_ = state_;
  AssignChargeNumber();
  if (!ended) return;
  // Set before finishing, so a further state change during Finish cannot end the cycle twice.
  cycle_ended_ = true;
  AuditRecord();
  // A shutdown after the cycle skips only Finish; the end event and the commit request below still
  // follow.
  if (!host_.IsShutdownAfterCycle())
    Finish(CProfileSettings::GetClearing() || client_release_ ? kFinishServiceNotes | kFinishRelease
                                                                : kFinishServiceNotes);
  ReportRecordEvent(srreRecordEnd);
  host_.RequestCommit(kCommitDatabase);
}

RecordPhase CDocRecord::GetPhase() const {
  if (!storage_.IsValid()) return RecordPhase::kEmpty;
  // The order of the tests decides: a released record opened read-only counts as released, not
  // archived, and a read-only one is never reported as running.
  if (released_) return RecordPhase::kReleased;
  if (read_only_) return RecordPhase::kArchived;
  if (IsRecording()) return RecordPhase::kRunning;
  if (cycle_ended_) return RecordPhase::kFinished;
  if (!IsLive()) {
    const CKeloStorage data = Child(GetDeviceSection(), CKeloStoreProcessData::GetClassId());
    const ULONG stage = data.IsValid() ? UnsignedOf(data.GetProperty(kDataStage, sofNoCreate)) : 0;
    // The same unsigned test as in OnStateChanged: stages 1 and 2 are finished, while a missing
    // stage reads as 0 and falls through to new.
    if (stage - 1 <= 1) return RecordPhase::kFinished;
  }
  return RecordPhase::kNew;
}

bool CDocRecord::SaveModified() {
  // True means that the window may close, so an empty document never objects.
  if (!storage_.IsValid()) return true;
  if (modified_) {
    kelo::app::IDialogProvider* dialogs = services_.window.GetDialogProvider();
    CString text;
    text.Format(kelo::dialogs::LoadDialogText(kStrSaveChanges), title_.GetString());
    const int answer = dialogs ? dialogs->ShowMessageBox(text, kelo::app::MB_YESNOCANCEL | kelo::app::MB_ICONQUESTION)
                               : kelo::app::IDCANCEL;
    // Cancel, a failed save and a missing dialog provider all keep the window open, with modified_
    // still set.
    if (answer == kelo::app::IDCANCEL || (answer == kelo::app::IDYES && !Save())) return false;
    // No: the changes go with the window, uncommitted.
    modified_ = false;
  }
  const CKeloStorage information = Child(GetDeviceSection(), CKeloStoreDeviceInformation::GetClassId());
  // Without a state property there is no recording to ask about.
  if (!information.IsValid() || !information.GetProperty(kInfoState, sofNoCreate).IsValid()) return true;
  if (!IsRecording()) return true;
  if (ShowMessage(kStrCloseWhileRecording, kelo::app::MB_ICONWARNING | kelo::app::MB_YESNO) != kelo::app::IDYES)
    return false;
  // Where the lowest control flag is set, the device is asked to stop. If the flag is clear or the
  // request fails, the window still closes, but the interruption is noted in
  // stopped_during_recording_.
  if ((control_flags_ & 1) != 0 && ControlDevice()) return true;
  stopped_during_recording_ = true;
  return true;
}

bool CDocRecord::Commit() { return storage_.IsValid() && storage_.Commit(); }

bool CDocRecord::Save() {
  // A failed commit leaves modified_ set, so closing asks again.
  if (read_only_ || !Commit()) return false;
  modified_ = false;
  return true;
}

// ---- device control ------------------------------------------------------------

bool CDocRecord::CanFinish() const { return storage_.IsValid() && !read_only_ && can_sign_ && !released_ && !IsRecording(); }

// Only the lowest bit counts: flags of 5 permit control, flags of 4 do not.
bool CDocRecord::CanControlDevice() const { return (control_flags_ & 1) != 0 && IsRecording(); }

bool CDocRecord::ControlDevice() {
  CComPtr<IEngineDevices> devices = services_.engines.Devices();
  // Gives up without a message; only the missing right is explained to the user.
  if (!devices || !storage_.IsValid()) return false;
  // Stopping a cycle is a right of its own; a user without it is told so.
  const CComBSTR object(CKeloStoreObjectRecord::GetStorageName());
  if (!services_.rights.IsRightEnabled(object.m_str, CKeloStoreObjectRecord::STOP_RECORDING, true)) {
    ShowMessage(kStrNoControlRight, kelo::app::MB_ICONWARNING | kelo::app::MB_OK);
    return false;
  }
  CComVariant record(storage_.GetDispatch());
  CComVariant hint(1L);
  CComVariant in;
  return SUCCEEDED(devices->Control(record, hint, in, nullptr));
}

// ---- the window list and the security engine -------------------------------------

wxColour CDocRecord::GetListColor() const {
  // Recording takes precedence over the release colours, and an unreleased record stays black
  // whatever its clearing section holds.
  if (IsRecording()) return wxColour(192, 192, 192);
  if (!released_) return *wxBLACK;
  const CKeloStorage clearing = Child(GetDeviceSection(), CKeloStoreClearing::GetClassId());
  // Values 1 and 3 take the "yes" colour. All others take the "no" colour, including the 0 read
  // when the property is missing.
  const ULONG passed = clearing.IsValid() ? UnsignedOf(clearing.GetProperty(CKeloStoreClearing::PASSED, sofNoCreate)) : 0;
  return kelo::dialogs::ToWxColour(passed == 1 || passed == 3 ? CProfileSettings::GetColorReleaseYes()
                                             : CProfileSettings::GetColorReleaseNo());
}

bool CDocRecord::ValidateRecord() {
  CComPtr<IEngineSecurity> security = services_.engines.Security();
  if (!security || !storage_.IsValid()) return false;
  // A signature is trusted only as far as the company's certificate: the
  // company is the parent the engine checks the signer against.
  CComVariant result, hint;
  // Only S_OK passes; another success code such as S_FALSE is reported as a failed validation.
  const bool valid =
      security->Validate(storage_.GetDispatch(), kelo::app::CEngineUser(services_.engines).GetCompanyVariant(), &result, &hint) == S_OK;
  if (valid)
    ShowMessage(kStrValidationPassed, kelo::app::MB_OK | kelo::app::MB_ICONINFORMATION);
  else
    ShowMessage(kStrValidationFailed, kelo::app::MB_ICONWARNING);
  return valid;
}

void CDocRecord::ShowCertificate(LONG owner_window) {
  CComPtr<IEngineSecurity> security = services_.engines.Security();
  // Does nothing, and shows no message, for an unreleased record or a storage of another kind.
  if (security && released_ && CKeloStoreRecord::IsKindOf(storage_)) security->DisplayCertificate(storage_.GetDispatch(), owner_window);
}

void CDocRecord::ReportRecordEvent(KeloRecordsEvents_t event) { host_.ReportRecordEvent(storage_, event); }

int CDocRecord::ShowMessage(UINT id, UINT style) {
  kelo::app::IDialogProvider* dialogs = services_.window.GetDialogProvider();
  // Without a provider the answer is IDCANCEL, so a question that needs IDYES, as in SaveModified,
  // counts as declined.
  return dialogs ? dialogs->ShowMessageBox(LoadText(id), style) : kelo::app::IDCANCEL;
}

}  // namespace kelo::documents
