// The end of the record road: release with the releasing user's signature,
// the outputs, the label, the audit entries and the charge number.
#include "frame/documents/doc_record.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "frame/app/profile_settings.h"
#include "frame/app/companions/kelo_assign.h"
#include "frame/app/companions/kelo_label.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/app/outputs/export_text.h"
#include "frame/app/workers/thread_sync.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/automation/link_gateway.h"
#include "frame/dialogs/service_notes/dialog_service_note_advice.h"
#include "frame/dialogs/wizard_clearing.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_process_data.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_user_defined.h"
#include "store/kelo_store_service_notes.h"

namespace kelo::documents {

using kelo::records::srreClearingRequest;
using kelo::records::srrePdfClearingAvailable;
using kelo::records::srrePdfClearingFailed;
using kelo::security::ISecuritySession;
using kelo::storage::sofNoCreate;
using kelo::user::IUserSession;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;


using kelo::store::CKeloStoreServiceNote;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreSettings;
using kelo::store::CKeloStoreUserDefined;

using kelo::store::CKeloStoreUserFields;

using kelo::documents::FormatChargeNumber;
using kelo::documents::kAuditRecordAdded;
using kelo::documents::kAuditRecordReleased;
using kelo::documents::kAuditRecordStopped;
using kelo::documents::kCommitDatabase;
using kelo::documents::kExportCsv;
using kelo::documents::kExportLinks;
using kelo::documents::kExportPdf;
using kelo::documents::kExportPrint;
using kelo::documents::kExportTxt;
using kelo::documents::kExportXml;
using kelo::documents::kStrClearingFailed;
using kelo::documents::kStrReleaseFailed;
using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreObjectRecord;
using kelo::store::CKeloStoreProcessData;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreServiceNotes;
using kelo::store::CKeloStoreSettingsDevices;

using kelo::protocol::IEngineProtocol;
namespace {

using kelo::app::CProfileSettings;
using kelo::app::CUserSession;

// Wraps a dispatch pointer for calls that take a VARIANT. The fields are filled by hand, so the
// extra AddRef gives the variant its own reference, which its destructor releases; without it the
// caller's reference would be dropped. A null object gives VT_DISPATCH with a null pointer.
CComVariant DispatchVariant(IDispatch* object) {
  CComVariant value;
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  if (object) object->AddRef();
  return value;
}

// String resource for the caption of a user-field section that CopyImportedRelease has to create.
constexpr UINT kStrUserFieldsCaption = 16000;
constexpr ULONG kDisplaySectionCaption = 29;
constexpr ULONG kDisplayImportedField = 28;

// The kinds of file that QueueCopies hands to CThreadSync::AddDeviceFile, one call for each.
constexpr int kCopyRecordFile = 0;
constexpr int kCopyPdf = 1;

// The name under which both the audit settings and the VALIDATE right are looked up, so the two
// kinds of check refer to the same object.
CComBSTR RecordsObject() { return CComBSTR(CKeloStoreObjectRecord::GetStorageName()); }

// Writes one entry of the records' audit trail; nothing without the engine.
void AddAuditEntry(const kelo::app::CEngineServices& engines, IUserSession* session, ULONG operation,
                   const CKeloStorage& record, const VARIANT& old_value) {
  // An installation without the protocol engine simply gets no entry; the caller is not told and
  // goes on.
  CComPtr<IEngineProtocol> protocol = engines.Protocol();
  if (!protocol) return;
  CComBSTR object = RecordsObject();
  protocol->Add(session, object.m_str, operation, DispatchVariant(record.GetDispatch()), old_value, nullptr);
}

// One unsigned conversion with flags and width ("%06lu", "%x") and "%%";
// the profile's text is never handed to printf as it stands.
bool IsNumberFormat(const std::string& format) {
  // Counts the real conversions and gives up at the first malformed one. In "D%06lu" the flag loop
  // takes the 0, the digit loop the 6, then l is skipped and u accepted, so the count is 1. "%s",
  // "%.3u" and "%llu" return false, as does a lone % at the end.
  int conversions = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // Steps onto the character after the percent sign; a second percent is literal text and is not
    // counted.
    if (++i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
    if (i < format.size() && format[i] == 'l') ++i;
    if (i >= format.size() || !std::strchr("udxXo", format[i])) return false;
    ++conversions;
  }
  // Exactly one conversion must remain, because FormatChargeNumber passes a single argument. Plain
  // text without a conversion (0) and "%u-%u" (2) are both turned down.
  return conversions == 1;
}

}  // namespace

// Checks the format, rewrites its conversion to take an unsigned long, and only then prints. With
// the default format a counter of 42 becomes "D000042"; a rejected format is replaced by that
// default.
std::string FormatChargeNumber(const std::string& format, ULONG counter) {
  const std::string used = IsNumberFormat(format) ? format : std::string(kDefaultChargeNumberFormat);
  // Every conversion is read as unsigned long.
  std::string wide;
  for (std::size_t i = 0; i < used.size(); ++i) {
    wide += used[i];
    if (used[i] != '%') continue;
    // A literal "%%" is copied whole, so that its second sign is not taken for the start of a
    // conversion.
    if (i + 1 < used.size() && used[i + 1] == '%') {
      wide += used[++i];
      continue;
    }
    while (++i < used.size() && !std::strchr("udxXol", used[i])) wide += used[i];
    // Drops an l that is already there, since one is added next: "%06u" and "%06lu" both end up as
    // "%06lu". The length modifier must match the cast argument in the snprintf call, or the
    // variadic read would be undefined.
    if (i < used.size() && used[i] == 'l') ++i;
    wide += 'l';
    if (i < used.size()) wide += used[i];
  }
  char buffer[128];
  const int length = std::snprintf(buffer, sizeof buffer, wide.c_str(), static_cast<unsigned long>(counter));
  // snprintf returns the length the whole text would need, which a large width can push past the
  // buffer. The length is therefore capped at 127 characters, the buffer without its terminator;
  // an encoding error (negative) gives an empty string.
  return length < 0 ? std::string() : std::string(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

// Only stores the callback; Clear calls it during the next Finish. The check on client_release_
// keeps a second client from replacing a release that is still waiting.
bool CDocRecord::TakeClientRelease(ClientRelease release) {
  if (!release || !IsLive() || released_ || read_only_ || client_release_) return false;
  client_release_ = std::move(release);
  return true;
}

// Release comes first because everything after it depends on the outcome: the outputs and the
// label run only when ok is set, while the event, the audit entries and the copies follow in
// either case. Without kFinishRelease, ok stays true and the outputs run for the record as it
// stands.
bool CDocRecord::Finish(DWORD flags) {
  const bool release = (flags & kFinishRelease) != 0;
  bool ok = true;
  if (release) ok = Clear((flags & kFinishReuseSession) != 0);
  // Dropped even when Clear returned early or no release was asked, so that a client's answers
  // cannot sign some later finish.
  client_release_ = nullptr;
  if (ok) {
    // The outputs show the record as it is: a release that is only pending
    // (asked of another station) is no release.
    released_ = ReadReleased();
    ApplyOutputs(released_);
    // The label names the releasing user, so it needs a release session. After a request to
    // another station there is none, and no label is printed.
    if (release_session_) {
      kelo::app::CKeloLabel label(storage_);
      if (label.IsLabelPrintingOn() && label.IsPassed())
        label.Run(CUserSession::GetUserNameOf(release_session_).GetString());
    }
  }
  ReportRecordEvent(ok ? srrePdfClearingAvailable : srrePdfClearingFailed);
  // Runs before the release entry, so that the trail shows the record as added or stopped before
  // it shows its release.
  AuditRecord();
  if (release) AddReleaseAudit(ok);
  if ((flags & kFinishServiceNotes) != 0) CheckServiceNotes();
  QueueCopies();
  // Comes last, as the steps above still work with the attached record. A successful finish with
  // release closes the window whatever the profile says; one without release leaves that to the
  // profile. A failed finish keeps the window open.
  if (ok && (release || CProfileSettings::GetCloseWindow())) host_.CloseFrame();
  return ok;
}

// Puts the new user's session in release_session_ and then runs the ordinary Finish with
// kFinishReuseSession, so that Clear signs with that session instead of asking for a user. The
// checks up front turn away a record that cannot be released before anyone has to log in.
ImportedRelease CDocRecord::ImportRelease(const CKeloStorage& imported) {
  if (!imported.IsValid() || !CanFinish()) return ImportedRelease::kFailed;
  if (!CKeloStoreRecord(storage_).GetDevice()) return ImportedRelease::kFailed;
  // The release is signed by whoever logs in for it, with the password
  // check of every log-in.
  CUserSession::Holder session = MakeManaged<CUserSession>(services_.sessions);
  if (!session->LoginInteractive(0)) return ImportedRelease::kNotSigned;
  // The earlier session is held here and put back at the end on both branches, so the import's
  // session does not stay behind as the document's release session.
  CUserSession::Holder kept = release_session_;
  release_session_ = session;
  const CComBSTR object = RecordsObject();
  ImportedRelease result = ImportedRelease::kNotSigned;
  // Checked before anything is copied, although RunRelease checks the same right again: a user
  // without it must leave the record untouched. The refusal is audited while release_session_ is
  // still the new session, so the entry carries that user.
  if (!session->IsRightEnabled(object.m_str, CKeloStoreObjectRecord::VALIDATE)) {
    AddReleaseAudit(false);
  } else {
    // The values must be in the record before Finish, because Clearing and Sign work on the
    // storage as it is then. If either of them fails, RunRelease reverts the storage.
    CopyImportedRelease(imported);
    // Finish also returns true when a release is merely pending, so the record's own released
    // state is required as well.
    const bool released = Finish(kFinishRelease | kFinishReuseSession) && released_;
    result = released ? ImportedRelease::kReleased : ImportedRelease::kFailed;
  }
  release_session_ = kept;
  return result;
}

void CDocRecord::CopyImportedRelease(const CKeloStorage& imported) {
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(storage_).GetDevice();
  if (!device) return;
  // The import may be the clearing section itself or a storage that contains one; sofNoCreate
  // keeps the lookup from adding a section to the import.
  const CKeloStorage clearing = CKeloStoreClearing::IsKindOf(imported)
                                    ? imported
                                    : imported.GetStorage(CKeloStoreClearing::GetStorageName(), sofNoCreate);
  CManagedObjectPtr<CKeloStoreClearing> own = device->GetClearing(false, false);
  if (clearing.IsValid() && own) {
    // Only these two values are taken over. Release time and signature are not copied; they come
    // from the release made here.
    for (ULONG id : {ULONG{CKeloStoreClearing::PASSED}, ULONG{CKeloStoreClearing::RATING}}) {
      const CKeloProperty value = clearing.GetProperty(id, sofNoCreate);
      // A property that is missing or empty in the import leaves the record's own value alone.
      if (value.IsValid() && value.HasValue())
        own->GetStorage().CreateProperty(id).SetValue(value.GetValue(), true, true);
    }
  }
  const CKeloStorage fields = CKeloStoreUserFields::IsKindOf(imported)
                                  ? imported
                                  : imported.GetStorage(CKeloStoreUserFields::GetStorageName(), sofNoCreate);
  if (!fields.IsValid()) return;
  CKeloPropertyEnumerator enumerator(fields.GetPropertyEnumerator());
  for (CKeloProperty field = enumerator.GetFirst(); field.IsValid(); field = enumerator.GetNext()) {
    // The section's caption is no field.
    if (field.GetId() == CKeloStoreUserDefined::CAPTION) continue;
    // Looked up for each field and created only when a first real field turns up, so an import
    // holding just a caption adds no empty section to the record.
    CManagedObjectPtr<CKeloStoreUserFields> section = device->GetUserFields(false, false);
    if (!section) {
      section = device->GetUserFields(true, true);
      if (!section) return;
      CString caption;
      caption.LoadString(kStrUserFieldsCaption);
      section->SetCaption(caption, kDisplaySectionCaption, true);
    }
    const CString name = field.GetName();
    // An unnamed field is added under a single space instead of an empty name.
    section->AddField(name.IsEmpty() ? " " : name.GetString(), field.Build(), kDisplayImportedField, false, false,
                      true);
  }
}

// Finds the configured device by comparing storage names with the record's device section, and
// stops at the first match. The notes belong to the database's device, not to the copy in the
// record, so the advice is given for the former.
void CDocRecord::CheckServiceNotes() {
  CManagedObjectPtr<CKeloStoreDevice> section = CKeloStoreRecord(storage_).GetDevice();
  CManagedObjectPtr<CKeloStoreDevices> devices = kelo::app::CEngineDatabase(services_.engines, services_.rights).GetDatabaseObject();
  if (!section || !devices) return;
  const CString name = section->GetStorage().GetName();
  for (CManagedObjectPtr<CKeloStoreDevice> device = devices->GetFirst(); device; device = devices->GetNext()) {
    if (device->GetStorage().GetName() != name) continue;
    AdviseServiceNotes(*device);
    return;
  }
}

bool CDocRecord::AdviseServiceNotes(CKeloStoreDevice& device) {
  CManagedObjectPtr<CKeloStoreServiceNotes> notes = device.GetServiceNotes(false, false);
  if (!notes) return false;
  // Evaluated first, so that the check for due notes works on current results and not on those of
  // the last evaluation.
  notes->Apply(&device, CKeloStoreServiceNote::UPDATE_EVALUATE);
  if (!notes->HasDueNote(true)) return false;
  kelo::dialogs::CDialogServiceNoteAdvice advice;
  advice.SetDevice(&device);
  advice.DoModal();
  // Requested only after the modal dialog has returned, so that what the user chose there is part
  // of the commit.
  host_.RequestCommit(kCommitDatabase);
  return true;
}

// The record file and its PDF go to the copy folder too.
void CDocRecord::QueueCopies() {
  // Finish calls this after the outputs, so a PDF written in this run is already there when it is
  // queued. A record without a device section queues nothing.
  if (!kelo::app::CThreadSync::IsEnabled()) return;
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(storage_).GetDevice();
  if (!device) return;
  kelo::app::CThreadSync::AddDeviceFile(kCopyRecordFile, device.Get());
  kelo::app::CThreadSync::AddDeviceFile(kCopyPdf, device.Get());
}

void CDocRecord::AddReleaseAudit(bool ok) {
  const CComBSTR object = RecordsObject();
  if (!services_.rights.IsAuditEnabled(object.m_str, kAuditRecordReleased)) return;
  // Signed by the releasing user while a release session exists. Clear drops the session when a
  // release fails, so such a failure is entered under the logged-in user instead.
  IUserSession* session = release_session_ ? release_session_->GetInterface() : services_.rights.GetUserSession();
  // The outcome travels in the entry's old-value argument as a boolean: true for a release that
  // went through, false for a failed one.
  AddAuditEntry(services_.engines, session, kAuditRecordReleased, storage_, CComVariant(ok));
}

// Finds the session that signs and passes it to RunRelease. The sources are tried in order: the
// session already held (reuse_session), a waiting client release, another station, and last the
// chooser dialog. On success the session stays in release_session_, because the label, the exports
// and the audit entry use it afterwards.
bool CDocRecord::Clear(bool reuse_session) {
  if (!can_sign_ || read_only_ || !storage_.IsValid()) return false;
  // A session left from an earlier release must not sign this one.
  if (!reuse_session) release_session_ = nullptr;
  if (!reuse_session && client_release_) {
    // The client's answers decide who signs; nobody is asked here.
    const ClientRelease release = std::exchange(client_release_, nullptr);
    release_session_ = release(storage_);
    // False suppresses the message box, since an automation client started this release. A
    // callback that returns no session counts as a refusal, and there is no fallback to the
    // dialog.
    if (release_session_ && RunRelease(false)) return true;
    release_session_ = nullptr;
    return false;
  }
  if (!reuse_session) {
    if (kelo::app::CKeloAssign::IsRemoteRelease()) {
      // Another station releases: the automation clients are asked to; the
      // record stays unreleased here until their release comes back.
      ReportRecordEvent(srreClearingRequest);
      // True although nothing is released: release_session_ is null here, and Finish reads the
      // released state again and so picks the outputs of an unreleased record.
      return true;
    }
    const CKeloStorage user =
        chooser_ ? chooser_(storage_, *this) : kelo::dialogs::RunClearingWizard({services_.engines, services_.rights}, storage_, this);
    // Cancelled: no message, nothing released.
    if (!user.IsValid()) return false;
    // The chosen user logs in, offered a retry when the log-in fails.
    CUserSession::Holder session = MakeManaged<CUserSession>(services_.sessions);
    // The session becomes release_session_ only after the log-in succeeded; until then the member
    // stays empty.
    if (!session->LoginWithRetry(kelo::app::kSessionRetry, user.GetDispatch())) return false;
    release_session_ = session;
  }
  // With a reused session nobody was asked through a dialog, so a failure is not shown either. If
  // no session is held at all, RunRelease returns false at once.
  if (RunRelease(!reuse_session)) return true;
  release_session_ = nullptr;
  return false;
}

// The engine releases and signs in the name of the release session's user,
// who must hold the right to release records.
bool CDocRecord::RunRelease(bool tell_user) {
  if (!release_session_) return false;
  // The message follows the step that failed: this text stands for a missing security interface,
  // right or record class and for a failed signature, while a failure of Clearing has its own
  // text.
  UINT message = kStrReleaseFailed;
  ISecuritySession* security = release_session_->GetSecurityInterface();
  const CComBSTR object = RecordsObject();
  // The record becomes of the record class only when it is released for
  // real: a cancelled release leaves it as it was.
  if (security && release_session_->IsRightEnabled(object.m_str, CKeloStoreObjectRecord::VALIDATE) &&
      (CKeloStoreRecord::IsKindOf(storage_) || storage_.SetClass(CKeloStoreRecord::GetClassId()))) {
    const CComVariant subject = DispatchVariant(storage_.GetDispatch());
    message = kStrClearingFailed;
    if (SUCCEEDED(security->Clearing(subject))) {
      // Signing follows Clearing, so that the signature is made over the record with its release
      // data. Both must succeed; a cleared record whose signature fails is reverted below.
      if (SUCCEEDED(security->Sign(subject, nullptr))) {
        released_ = ReadReleased();
        return true;
      }
      message = kStrReleaseFailed;
    }
    // What the engine wrote before it failed is no release.
    storage_.Revert();
  }
  // A session that was handed in (no dialog ran) fails silently.
  if (tell_user) ShowMessage(message, kelo::app::MB_OK);
  return false;
}

// Turns the profile into export flags. For an unreleased record with PDF output, CSV and the
// printer on, but PDFs of unreleased records not allowed, the result is kExportCsv | kExportLinks
// | kExportPrint, or 0x1000012.
void CDocRecord::ApplyOutputs(bool released) {
  DWORD flags = 0;
  if (released) {
    // A released record gets its PDF whatever the profile's PDF setting says.
    flags = kExportPdf;
  } else {
    // With neither PDF output nor the link preview on, an unreleased record is at most printed;
    // the text exports and links are skipped even if they are switched on.
    if (!CProfileSettings::GetOutputPdf() && !CProfileSettings::GetLinkEnabledPreview()) {
      Export(CProfileSettings::GetOutputPrinter() ? kExportPrint : 0);
      return;
    }
    if (CProfileSettings::GetOutputPdf() && CProfileSettings::GetAllowNotReleasedPdf()) flags = kExportPdf;
  }
  if (CProfileSettings::GetLinkEnabledCsv()) flags |= kExportCsv;
  if (CProfileSettings::GetLinkEnabledXml()) flags |= kExportXml;
  if (CProfileSettings::GetLinkEnabledTxt()) flags |= kExportTxt;
  flags |= kExportLinks;
  if (CProfileSettings::GetOutputPrinter()) flags |= kExportPrint;
  Export(flags);
}

int CDocRecord::Export(DWORD flags) {
  if (!storage_.IsValid()) return 0;
  // The result is not looked at, so a PDF that could not be written does not hold up the other
  // outputs.
  if ((flags & kExportPdf) != 0) SavePdf(false);
  using kelo::app::CExportText;
  const std::pair<DWORD, CExportText::Format> texts[] = {
      {kExportCsv, CExportText::kCsv}, {kExportXml, CExportText::kXml}, {kExportTxt, CExportText::kTxt}};
  for (const auto& [bit, format] : texts) {
    if ((flags & bit) == 0) continue;
    CExportText output(storage_, format, release_session_);
    // This runs in the middle of finishing, so the text export must not open a log-in dialog; it
    // gets the release session, if there is one, through its constructor.
    output.Execute(kelo::app::CExport::kNoLoginPrompt);
  }
  // The gateway writes them only when the link interface was on at the start.
  if ((flags & kExportLinks) != 0) kelo::automation::ProgramGateway().Notify(0, storage_);
  // Printing is last because its result is the return value; without the print flag the result is
  // 0.
  if ((flags & kExportPrint) != 0) return host_.PrintDirect();
  return 0;
}

bool CDocRecord::SavePdf(bool with_dialog) {
  return kelo::app::SaveRecordPdf(storage_, release_session_, with_dialog, host_.GetLiveChartSettings());
}

// Finish calls this, and so may the document's end, so audited_ guards against a second entry. It
// is set even when auditing is off or no change was seen, which makes the first call final.
void CDocRecord::AuditRecord() {
  if (audited_) return;
  if (state_change_seen_) {
    state_change_seen_ = false;
    // A cycle stopped while it recorded is entered as operation 6, otherwise as 4; the audit
    // setting is then asked for that very operation.
    const ULONG operation = stopped_during_recording_ ? kAuditRecordStopped : kAuditRecordAdded;
    const CComBSTR object = RecordsObject();
    if (storage_.IsValid() && services_.rights.IsAuditEnabled(object.m_str, operation))
      AddAuditEntry(services_.engines, services_.rights.GetUserSession(), operation, storage_, CComVariant());
  }
  // A record opened from a file saw no change of its own: it was audited
  // when its cycle was recorded.
  audited_ = true;
}

void CDocRecord::AssignChargeNumber() {
  if (charge_number_done_) return;
  // Set before the checks, so an attempt that ends early is not repeated on a later refresh and a
  // record never takes two numbers from the counter.
  charge_number_done_ = true;
  // Only the document that follows its device numbers the charge; a file
  // opened for viewing keeps what it holds.
  if (!IsLive() || !CProfileSettings::GetAutomaticChargenNumber()) return;
  CManagedObjectPtr<CKeloStoreSettings> settings = services_.settings.___GetSettings();
  CManagedObjectPtr<CKeloStoreSettingsDevices> devices = settings ? settings->GetDevices(true, false) : nullptr;
  ULONG counter = 0;
  if (!devices || !devices->TakeChargeNumber(counter)) return;
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(storage_).GetDevice();
  CManagedObjectPtr<CKeloStoreProcessData> data = device ? device->GetProcessData() : nullptr;
  // A charge number already in the record wins over the automatic one.
  if (data && data->GetChargeNumber().IsEmpty()) {
    const std::string text = FormatChargeNumber(CProfileSettings::GetAutomaticChargenNumberFormat().GetString(), counter);
    data->SetChargeNumber(text.c_str(), true);
  }
  // Bit 0 of the commit policy asks for the settings, which hold the counter, to be committed
  // right away: policies 1 and 3 do so, 2 does not.
  if ((CProfileSettings::GetCommitPolicy() & 1) != 0) services_.settings.CommitSettings();
}

}  // namespace kelo::documents
