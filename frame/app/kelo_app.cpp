/*
 * Holds the application object that the frame reaches through GetApp; it owns the engine host, the
 * settings file, the user session and the three workers, and passes most questions on to them. The
 * program's own command line is parsed by ParseCommandLine and carried out by HandleCommandLine,
 * while those of later starts are queued by OnCopyData and drained by HandleCommandLines.
 * ParseCommandLine must come before SetRegistryKeys, because the names it may carry go to the file
 * system handler, which ___GetSettings then asks for the path of the settings file.
 */
#include "frame/app/kelo_app.h"

#include "frame/app/workers/thread_cache.h"
#include "frame/app/workers/thread_import.h"
#include "frame/app/workers/thread_sync.h"

#include <atomic>
#include <cctype>
#include <filesystem>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/crypto/security/builtin_certificates.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/system/file_version_info.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/installation_names.h"
#include "frame/app/language_table.h"
#include "kits/companion/launcher/program_launcher.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/shell_file_types_kelo.h"
#include "frame/app/user_session.h"
#include "platform/sys/shell_folders.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_manager.h"
#include "frame/app/wrappers/engine_user.h"
#include "store/kelo_store_manager_kelo.h"
#include "store/kelo_store_product.h"
#include "store/kelo_store_users.h"
#include "store/store_file_open.h"

namespace kelo::app {

using kelo::devices_engine::IEngineDevices;
using kelo::engines::IEngineInternet;
using kelo::data_stock::IEngineDataStock;
using kelo::engines::IEngines;
using kelo::security::IEngineSecurity;
using kelo::storage::IKeloStorage;
using kelo::storage::smfSingleWriter;
using kelo::user::IEngineUser;
using kelo::user::IUserSession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CFileVersionInfo;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreFileSettings;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreProduct;
using kelo::store::CKeloStoreSettings;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreManagerKelo;

using kelo::database::IEngineDatabase;
using kelo::engines::IEngineExport;
using kelo::protocol::IEngineProtocol;

using kelo::filesystem::IEngineFileSystem;
namespace {

// Names the application without owning it, so a pointer from GetApp is good only while that object
// lives. The atomic covers the pointer alone, not the members behind it.
std::atomic<CKeloApp*> g_app{nullptr};

CString LoadText(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

// The folder of a transfer file: the path the user chose last, else the
// desktop, else the base folder; and the base name with the extension of
// the filter. Empty when there is no base name.
CString TransferFile(const CString& recent, const CString& base_name, UINT filter_id) {
  CString remembered(recent);
  remembered.Trim();
  if (!remembered.IsEmpty()) return remembered;
  if (base_name.IsEmpty()) return CString();
  CString path = CFileHelpers::GetSpecialFolder(CSIDL_DESKTOP);
  if (path.IsEmpty()) path = CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindBase);
  if (path.IsEmpty()) return CString();
  // The base names come from GetConfigFileName, whose identifier part has had its dots turned into
  // underscores, so no piece of the name can be taken for an extension when the filter's extension
  // is set.
  CFileHelpers::AppendPath(path, base_name, kelo::corelib::kPathSeparator);
  CFileHelpers::SetExtension(path, FileDialogFilterExtension(filter_id));
  return path;
}

}  // namespace

CKeloApp::CKeloApp() {
  // The application that was current until now is remembered, so that the destructor can put it
  // back.
  previous_app_ = g_app.exchange(this);
  store_manager_ = MakeManaged<CKeloStoreManagerKelo>();
  kelo::store::InstallModuleStoreManager(store_manager_);
}

CKeloApp::~CKeloApp() {
  // The workers end before what they use goes.
  sync_thread_ = nullptr;
  import_thread_ = nullptr;
  cache_thread_ = nullptr;
  // GetSessionServices hands out the address of engines_, so the session is let go while the
  // engine host still stands.
  user_session_ = nullptr;
  settings_file_ = nullptr;
  engines_.ReleaseHost();
  // The store manager is installed for the whole module. It is taken back only if it is still this
  // application's own; one installed since by somebody else stays.
  if (kelo::store::GetModuleStoreManager() == store_manager_.Get()) kelo::store::ReleaseModuleStoreManager();
  // compare_exchange_strong writes the value it found into its first argument when the comparison
  // fails, so it needs a variable and cannot take "this". The previous application comes back only
  // if g_app still names this one.
  CKeloApp* self = this;
  g_app.compare_exchange_strong(self, previous_app_);
}

CKeloApp* CKeloApp::GetApp() { return g_app.load(); }

bool CKeloApp::CreateEngineHost() {
  // The old host goes first, so after a failure there is no host at all, not the earlier one.
  engines_.ReleaseHost();
  CComPtr<IEngines> host;
  if (FAILED(kelo::com::CreateInstance(kelo::engines::CLSID_ComEngines, host)) || !host) return false;
  engines_.SetHost(host.Get());
  return true;
}

void CKeloApp::ParseCommandLine(const std::vector<std::string>& arguments) {
  // The raw arguments are kept beside the parsed form because ConvertCommandLine hands them on
  // unparsed. Parsing again replaces the parsed object, and with it any flags that DelCmdLineFlag
  // had cleared.
  arguments_ = arguments;
  command_line_ = std::make_unique<CCommandLineInfoExt>();
  command_line_->ParseArguments(arguments);
}

void CKeloApp::SetRegistryKeys() {
  const CString company = command_line_ ? command_line_->company_key() : CString();
  const CString product = command_line_ ? command_line_->product_key() : CString();
  // Each name falls back on its own: a command line with only a product key keeps the base company
  // name. GetRegistryPath builds on the same two names, so it is of use only after this call.
  registry_company_ = company.IsEmpty() ? GetBaseCompanyName() : company;
  profile_name_ = product.IsEmpty() ? GetBaseProductName() : product;
  CFileSystemHandler* handler = CFileSystemHandler::GetInstance();
  handler->SetCompanyName(registry_company_);
  handler->SetProductName(profile_name_);
}

// This getter and those below ask engines_ at the moment of the call and return a counted pointer,
// which holds its own reference for as long as the caller keeps it.
CComPtr<IEngines> CKeloApp::GetEngines(bool) const { return engines_.Host(); }
CComPtr<IEngineFileSystem> CKeloApp::GetEngineFileSystem(bool) const { return engines_.FileSystem(); }
CComPtr<IEngineDevices> CKeloApp::GetEngineDevices(bool) const { return engines_.Devices(); }
CComPtr<IEngineDatabase> CKeloApp::GetEngineDatabase(bool) const { return engines_.Database(); }
CComPtr<IEngineUser> CKeloApp::GetEngineUser(bool) const { return engines_.User(); }
CComPtr<IEngineExport> CKeloApp::GetEngineExport(bool) const { return engines_.Export(); }
CComPtr<IEngineProtocol> CKeloApp::GetEngineProtocol(bool) const { return engines_.Protocol(); }
CComPtr<IEngineScripting> CKeloApp::GetEngineScripting(bool) const { return engines_.Scripting(); }
CComPtr<IEngineSecurity> CKeloApp::GetEngineSecurity(bool) const { return engines_.Security(); }
CComPtr<IEngineDataStock> CKeloApp::GetEngineDataStock(bool) const { return engines_.DataStock(); }
CComPtr<IEngineInternet> CKeloApp::GetEngineInternet(bool) const { return engines_.Internet(); }
CComPtr<IKeloStorage> CKeloApp::GetDatabase() const { return engines_.DatabaseRoot(); }
CComPtr<IKeloStorage> CKeloApp::GetUsers() const { return engines_.UsersRoot(); }
CComPtr<IKeloStorage> CKeloApp::GetProtocol() const { return engines_.ProtocolRoot(); }
CComPtr<IKeloStorage> CKeloApp::GetScripts() const { return engines_.ScriptsRoot(); }

// Opens the settings file at the first call and keeps it, as its single writer, until
// ReleaseSettings or the destructor lets it go. The member is set only after a successful open, so
// a failed attempt is tried again at the next call. No exception leaves the method; callers must
// test for null instead.
CManagedObjectPtr<CKeloStoreSettings> CKeloApp::___GetSettings() {
  try {
    if (!settings_file_) {
      const CString path = CFileSystemHandler::GetInstance()->GetFileName(CFileSystemHandler::kindSettings);
      CManagedObjectPtr<CKeloStoreFileSettings> file = MakeManaged<CKeloStoreFileSettings>();
      // A damaged file or one of another class is left as it is.
      if (!path.IsEmpty() &&
          kelo::engines::IsOpen(kelo::engines::OpenStoreFile(*file, path, smfSingleWriter,
                                                             CKeloStoreFileSettings::GetClassId())))
        settings_file_ = file;
    }
    if (!settings_file_) return nullptr;
    return settings_file_->GetSettings(true, false);
  } catch (...) {
    return nullptr;
  }
}

void CKeloApp::CommitSettings() {
  // Without an open file there is nothing to commit, and none is opened for it.
  if (!settings_file_) return;
  try {
    settings_file_->GetStorage().Commit();
  } catch (...) {
  }
}

void CKeloApp::ReleaseSettings() { settings_file_ = nullptr; }

CString CKeloApp::___GetFilename(Folder_t kind, CKeloStoreDevice* device) {
  if (device == nullptr) return CString();
  // The device's storage lies directly inside its record's storage, so the parent is the record
  // whose file name is wanted.
  const CKeloStorage record = device->GetStorage().GetParent();
  if (!record.IsValid()) return CString();
  CFileSystemHandler* handler = CFileSystemHandler::GetInstance();
  const CString path = handler->GetRecordFileName(record, false, 0);
  // Indexed by the Folder_t value itself: the entries must keep the order of the enumerators from
  // folderPdf to folderTxt, and a new output kind needs its place both here and in the range check
  // that guards the index.
  static constexpr int kOutputKinds[] = {0, CFileSystemHandler::kindPdf, CFileSystemHandler::kindCsv,
                                         CFileSystemHandler::kindXml, CFileSystemHandler::kindTxt};
  if (kind == folderRecord) return path;
  if (kind < folderPdf || kind > folderTxt) return CString();
  const int output = kOutputKinds[kind];
  // The output file takes the record file's title: a record titled "0001" gives "0001" in the
  // device's folder for that output kind, with the extension of that kind.
  CString file = handler->GetDeviceFolder(device->GetStorage(), output, true);
  CFileHelpers::AppendPath(file, CFileHelpers::GetFileTitle(path), kelo::corelib::kPathSeparator);
  CFileHelpers::SetExtension(file, handler->GetExtension(output));
  return file;
}

bool CKeloApp::HasCmdLineFlag(DWORD mask) const {
  return command_line_ && command_line_->HasFlags(mask);
}

void CKeloApp::DelCmdLineFlag(DWORD mask) {
  // Only the parsed form loses the flag; ConvertCommandLine reads the raw arguments and still
  // passes the switch on.
  if (command_line_) command_line_->ClearFlags(mask);
}

int CKeloApp::GetCareTaker() const {
  return command_line_ ? command_line_->CareTakerMode() : CCommandLineInfoExt::kCareTakerDefault;
}

CString CKeloApp::GetFileHashes() const { return command_line_ ? command_line_->file_hashes() : CString(); }

namespace {

// With create false the answer is null until somebody has asked with create true, so a caller can
// look for a worker without starting its life. The pointer is borrowed: the holder in the
// application keeps the object, and callers must not use it after the application lets it go.
template <class T, class... Services>
T* HeldOrMade(CManagedObjectPtr<T>& held, bool create, const Services&... services) {
  if (!held && create) held = MakeManaged<T>(services...);
  return held.Get();
}

}  // namespace

CThreadSync* CKeloApp::GetSyncThread(bool create) { return HeldOrMade(sync_thread_, create, window_); }
CThreadImport* CKeloApp::GetImportThread(bool create) { return HeldOrMade(import_thread_, create, window_); }
CThreadCache* CKeloApp::GetCacheThread(bool create) { return HeldOrMade(cache_thread_, create); }

// A version given on the command line goes before the one in the file's version information, and
// from_command_line, which may be null, tells which of the two was asked. The answer is empty when
// the version information cannot be read.
CString CKeloApp::GetProductVersion(bool* from_command_line) const {
  const CString given = command_line_ ? command_line_->product_version() : CString();
  if (from_command_line) *from_command_line = !given.IsEmpty();
  if (!given.IsEmpty()) return given;
  CFileVersionInfo info;
  return info.Create(nullptr) ? info.GetFileVersion() : CString();
}

// Joins the arguments with line breaks, which HandleCommandLines splits at again. Arguments with
// spaces need no quotes that way: "-x", "" and "my file.csl" become "-x\nmy file.csl", the empty
// one being left out.
CString CKeloApp::ConvertCommandLine() const {
  CString text;
  for (const std::string& argument : arguments_) {
    if (argument.empty()) continue;
    if (!text.IsEmpty()) text += '\n';
    text += argument.c_str();
  }
  return text;
}

void CKeloApp::PushCommandLine(LPCSTR text) {
  // A null text stands for this program's own command line.
  pending_command_lines_.push_back(text != nullptr ? CString(text) : ConvertCommandLine());
}

CString CKeloApp::GetCommandLineA() const {
  // Only looks at the oldest waiting line; HandleCommandLines is what removes it.
  return pending_command_lines_.empty() ? CString() : pending_command_lines_.front();
}

bool CKeloApp::OnCopyData(DWORD identifier, LPCSTR text) {
  if (identifier != kCopyDataCommandLine || text == nullptr) return false;
  // Queued before the command is posted, so that the command finds the line waiting. Without a
  // command bus the line stays queued until HandleCommandLines next runs.
  PushCommandLine(text);
  if (ICommandBus* bus = GetCommandBus()) bus->PostCommand(ID_CMD_HANDLE_COMMAND_LINE);
  return true;
}

bool CKeloApp::HandleCommandLines() {
  while (!pending_command_lines_.empty()) {
    // Copied and removed before it is carried out: opening a document can run a dialog, and lines
    // may be added or this method entered again meanwhile. The copy stays valid and no line is
    // carried out twice.
    const CString text = pending_command_lines_.front();
    pending_command_lines_.erase(pending_command_lines_.begin());
    if (text.IsEmpty()) continue;
    // A later start's own switches are parsed by the plain parser, so they
    // change nothing here; only its documents are carried out.
    std::vector<std::string> pieces;
    int start = 0;
    // With "a\nb" the pieces are 0 to 1 and 2 to 3, then start is 4 and the loop ends. The "<="
    // lets a text that ends in a line break yield a last, empty piece.
    while (start <= text.GetLength()) {
      int end = text.Find('\n', start);
      if (end < 0) end = text.GetLength();
      pieces.emplace_back(text.Mid(start, end - start).GetString());
      start = end + 1;
    }
    CCommandLineInfo info;
    info.ParseArguments(pieces);
    if (!info.RunsAsServer() && info.shell_command() != CCommandLineInfo::FileNew) ProcessShellCommand(info);
  }
  return true;
}

// Carries out the program's own command line, in contrast to HandleCommandLines. The device list
// is asked for by a posted command, so it is made after this call and whether or not a document
// was named.
bool CKeloApp::HandleCommandLine() {
  if (!command_line_) return true;
  if (!command_line_->RunsAsServer() && command_line_->shell_command() != CCommandLineInfo::FileNew)
    ProcessShellCommand(*command_line_);
  ICommandBus* bus = GetCommandBus();
  if (HasCmdLineFlag(kCmdLineCreateDeviceList) && bus) bus->PostCommand(ID_CMD_CREATE_DEVICE_LIST);
  return true;
}

void CKeloApp::ProcessShellCommand(const CCommandLineInfo& info) {
  switch (info.shell_command()) {
    case CCommandLineInfo::FileOpen: OpenDocumentFile(info.file_name()); break;
    case CCommandLineInfo::FilePrint: PrintDocumentFile(info.file_name(), "", "", ""); break;
    case CCommandLineInfo::FilePrintTo:
      PrintDocumentFile(info.file_name(), info.printer_name(), info.driver_name(), info.port_name());
      break;
    default: break;
  }
}

namespace {

// A release response file is known by its extension alone, as one of the
// patterns of the response files' filter text.
bool IsClearingResponseFile(LPCSTR path) {
  const CString name(std::filesystem::path(path).filename().c_str());
  const int dot = name.ReverseFind('.');
  // Refuses a name without a dot and one whose only dot is in front, such as ".csl", which has no
  // extension.
  if (dot <= 0) return false;
  CString extension = name.Mid(dot);
  CString filter;
  filter.LoadString(kStrFilterClearingResponse);
  filter.MakeLower();
  extension.MakeLower();
  // The pattern must end where the extension does: ".cs" is not ".csl".
  const CString pattern = "*" + extension;
  for (int at = filter.Find(pattern); at >= 0; at = filter.Find(pattern, at + 1)) {
    // For "x.cs" and a filter with "*.csl;*.cs", the first hit is followed by "l" and is passed
    // over; the search goes on one character further and accepts the second, which ends the text.
    // The cast is needed because isalnum is undefined for negative char values.
    const int after = at + pattern.GetLength();
    if (after >= filter.GetLength() || !std::isalnum(static_cast<unsigned char>(filter[after]))) return true;
  }
  return false;
}

}  // namespace

bool CKeloApp::OpenDocumentFile(LPCSTR path) {
  // The null test must come first, since the extension check builds a path from the pointer.
  if (!path || !IsClearingResponseFile(path)) return false;
  IDialogProvider* dialogs = GetDialogProvider();
  return dialogs && dialogs->RunClearingImport(path);
}
bool CKeloApp::PrintDocumentFile(LPCSTR, LPCSTR, LPCSTR, LPCSTR) { return false; }

CString CKeloApp::GetRegistryPath() const {
  return CString("Software\\") + registry_company_ + "\\" + profile_name_;
}

SessionServices CKeloApp::GetSessionServices() {
  // The services point into this application, so they must not outlive it. The callback looks the
  // import worker up when it is called, and with create false: a worker made later is found, and
  // none is made just to offer what was set aside.
  return SessionServices{&engines_, &window_, this, [this] {
                           if (CThreadImport* imports = GetImportThread(false)) imports->OfferSetAside();
                         }};
}

IUserSession* CKeloApp::GetUserSession() { return CUserSession::GetUserSessionOf(user_session_); }

bool CKeloApp::Login() { return CUserSession::LoginInto(user_session_); }

bool CKeloApp::IsRightEnabled(LPCWSTR object, DWORD right, bool ask) {
  return CUserSession::IsRightEnabledIn(user_session_, object, right, ask);
}

bool CKeloApp::IsAuditEnabled(LPCWSTR object, DWORD right) {
  return CUserSession::IsAuditEnabledIn(user_session_, object, right);
}

CString CKeloApp::GetUserNameA() { return CUserSession::GetUserNameOf(user_session_); }

void CKeloApp::ShutdownUserSession() { user_session_ = nullptr; }

CString CKeloApp::InstalledHelpFilePath() {
  const std::string root = CResourceLibrary::InstalledResourcesRoot();
  if (root.empty()) return CString();
  return CString((std::filesystem::path(root) / "kelo.chm").c_str());
}

std::filesystem::path CKeloApp::HelpManualPath() const {
  if (help_file_.IsEmpty()) return {};
  // Only the file name's extension changes: a dot in a folder name stays.
  std::filesystem::path pdf(help_file_.GetString());
  pdf.replace_extension(".pdf");
  return pdf;
}

// Shows the PDF that lies beside the help file, "/x/kelo.pdf" for "/x/kelo.chm". It answers false
// and starts nothing when no help file is set or the PDF is not a regular file.
bool CKeloApp::WinHelp(DWORD, UINT) {
  const std::filesystem::path pdf = HelpManualPath();
  if (pdf.empty()) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(pdf, error)) return false;
  // The path is the opener's one argument: no shell reads it.
  return CurrentProgramLauncher().StartCompanion("xdg-open", {pdf.string()});
}

void CKeloApp::OnFileLogout() { CUserSession::LogoutIn(user_session_, true); }

bool CKeloApp::OnUpdateFileLogout() { return HasNamedUser(); }

bool CKeloApp::HasNamedUser() const { return CUserSession::IsNamedUserIn(user_session_); }

DWORD CKeloApp::GetLcId(const CString& code) {
  // The frame names its languages in upper case ("DEU").
  for (const LanguageRow& row : kLanguageTable) {
    CString upper(row.code);
    // Only the table's code is put in upper case, not the one asked for, so "deu" answers 0 even
    // where "DEU" is found.
    if (code == upper.MakeUpper()) return row.lcid;
  }
  return 0;
}

// The code is itself a text of the string resources, so the answer follows the language those
// texts are in; it is 0 when the table lacks that code.
DWORD CKeloApp::GetActualLcId() { return GetLcId(LoadText(kStrLanguageCode)); }

bool CKeloApp::ReplaceOem(CString& text) {
  // Both replacements run before the counts are added, so a long name found does not keep the
  // short one from being replaced. The answer tells whether the text changed.
  const int long_names = text.Replace("[OEM_APP_LONG]", LoadText(kStrAppLongName));
  const int short_names = text.Replace("[OEM_APP_SHORT]", LoadText(kStrAppShortName));
  return long_names + short_names > 0;
}

CString CKeloApp::GetVersionString(bool parenthesised) const {
  const CString version = GetProductVersion(nullptr);
  if (version.IsEmpty()) return CString();
  CString text;
  // The format text must take exactly one string. The placeholders are replaced afterwards, so it
  // may hold the application's names as well.
  text.Format(LoadText(kStrVersionFormat), version);
  ReplaceOem(text);
  return parenthesised ? CString("(") + text + ")" : text;
}

CString CKeloApp::GetDefaultCertificate() const {
  const std::string_view identifier = kelo::crypto::security::kDefaultCertificateIdentifier;
  // A string_view need not end in a zero byte, so it goes through a std::string to get a proper C
  // string.
  return CString(std::string(identifier).c_str());
}

// Cuts out the last braced part: "Pump {1} {ABC} x" gives the tail "{ABC} x", whose closing brace
// is at 4, so five characters remain, "{ABC}". Without a closing brace the whole tail is returned,
// without an opening one nothing.
CString CKeloApp::GetDeviceId(LPCSTR text) {
  if (text == nullptr) return CString();
  const CString all(text);
  const int open = all.ReverseFind('{');
  if (open < 0) return CString();
  const CString tail = all.Mid(open);
  const int close = tail.ReverseFind('}');
  return close < 0 ? tail : tail.Left(close + 1);
}

bool CKeloApp::IsCe() const { return CProfileSettings::GetClearing() || CProfileSettings::GetRemoteRelease(); }

CString CKeloApp::GetConfigFileName() const {
  const CString id = GetInstallationIdentifier();
  // A company called "Acme & Co" gives "Kelo-Acme___Co". Without an identifier the name is empty,
  // not a bare "Kelo-", because TransferFile takes an empty base name as no proposal.
  return id.IsEmpty() ? CString() : CString("Kelo-") + id;
}

CString CKeloApp::GetClearingFileName() const { return GetConfigFileName(); }

CString CKeloApp::___GetConfigFile() const {
  return TransferFile(CProfileSettings::GetRecentConfigFile(), GetConfigFileName(), kStrFilterConfigFile);
}

CString CKeloApp::___GetClearingFile(bool request) const {
  // The request flag must choose the remembered path and the filter alike, so that a request is
  // never offered with the place or extension of a response.
  return TransferFile(CProfileSettings::GetRecentClearingFile(request), GetClearingFileName(),
                      request ? kStrFilterClearingRequest : kStrFilterClearingResponse);
}

CString CKeloApp::GetInstallationIdentifier() const { return InstallationIdentifier(engines_); }

CString CKeloApp::GetInstallationName() const { return InstallationName(engines_); }

bool CKeloApp::AreFileTypesRegistered() const { return CShellFileTypesKelo::AreRegistered(); }

bool CKeloApp::RegisterFileTypes(bool register_types) {
  if (register_types)
    CShellFileTypesKelo::RegisterAll(false);
  else
    CShellFileTypesKelo::UnregisterAll(false);
  return true;
}

}  // namespace kelo::app
