#include "transports/file/communication_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/contracts/device_ids.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/guid_text.h"
#include "platform/com/module_resources.h"
#include "transports/framework/array_chunk.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "store/kelo_store.h"
#include "store/kelo_store_device_information.h"
#include "platform/sys/waiting.h"
#include "platform/text/code_page.h"

namespace kelo::commfile {

using kelo::record_format::Section::Device;
using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::parsers::kHintEndCycle;
using kelo::transports::kFolderBackup;
using kelo::transports::kFolderMarkers;
using kelo::transports::kFolderTrace;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CThreadBase;

namespace {

constexpr const char* kConnectionName = kelo::devices::kNameConnection;
constexpr const char* kConnectionClass = kelo::devices::kClassConnection;
constexpr const char* kParameterName = kelo::devices::kNameConnectionParameter;
constexpr const char* kParameterClass = kelo::devices::kClassFileParameters;
// How long a worker waits for room in a full parser queue between tries.
constexpr DWORD kQueueRetryDelay = 100;

LPCSTR Res(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }

std::string Text(UINT id) { return kelo::text::FromUtf16(kelo::com::LoadString(id)); }

CKeloStorage ChildByClass(const CKeloStorage& parent, LPCSTR classId) {
  CKeloStore store(parent);
  return store.OpenChildStorage(classId, nullptr, false, false);
}

// Text values are paths and patterns: the file system's form of them.
bool TakeText(const CKeloStorage& section, ULONG id, bool always, std::string* field) {
  CComVariant value = section.GetProperty(id).GetValue();
  std::string text;
  if (value.vt == VT_BSTR && value.bstrVal != nullptr) text = kelo::text::Utf16ToUtf8(value.bstrVal);
  if (text.empty() && !always) return false;
  *field = text;
  return true;
}

std::string WithForwardSlashes(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The module's text with each "%1" replaced by `value`.
std::string Format(UINT id, const std::string& value) {
  std::string text = Text(id);
  for (size_t at = text.find("%1"); at != std::string::npos; at = text.find("%1", at + value.size())) {
    text.replace(at, 2, value);
  }
  return text;
}

bool TakeNumber(const CKeloStorage& section, ULONG id, DWORD* field) {
  CComVariant value = section.GetProperty(id).GetValue();
  if (value.vt != VT_UI4) return false;
  *field = value.ulVal;
  return true;
}

}  // namespace

CCommunicationFile::~CCommunicationFile() { CThreadBase::Stop(); }

HRESULT CCommunicationFile::ApplyParameters(CKeloStoreDevice* device) {
  CKeloStorage connection = ChildByClass(device->GetStorage(), kConnectionClass);
  CKeloStorage section = connection.IsValid() ? ChildByClass(connection, kParameterClass) : CKeloStorage();
  if (!section.IsValid()) return E_FAIL;
  FileParameterValues v = Parameters().Get();
  TakeText(section, sflecpidMainPath, true, &v.mainPath);
  TakeText(section, sflecpidMask, false, &v.mask);
  TakeText(section, sflecpidSniffer, false, &v.sniffer);
  TakeText(section, sflecpidSatellites, false, &v.satellites);
  TakeNumber(section, sflecpidStrategy, &v.strategy);
  TakeNumber(section, sflecpidProperties, &v.properties);
  TakeNumber(section, sflecpidType, &v.type);
  TakeNumber(section, sflecpidEncryption, &v.encryption);
  TakeNumber(section, sflecpidExtras, &v.extras);
  bool waitTaken = TakeNumber(section, sflecpidWaitTime, &v.waitTime);
  TakeNumber(section, sflecpidBufferSize, &v.bufferSize);
  TakeNumber(section, sflecpidDirDepthBegin, &v.dirDepthBegin);
  TakeText(section, sflecpidSubDir, true, &v.subDir);
  TakeText(section, sflecpidPathFilter, true, &v.pathFilter);
  TakeText(section, sflecpidPackedFiles, true, &v.packedFiles);
  if (waitTaken && v.waitTime == 0 && (v.properties & cfpDemo) != 0) {
    v.properties = (v.properties & ~static_cast<DWORD>(cfpDemo)) | cfpReadWhileWrite | cfpPartial;
  }
  // Already the file system's names: only the separators are made its own
  // (a detour through the ANSI code page would lose what it cannot hold).
  v.mainPath = WithForwardSlashes(v.mainPath);
  v.subDir = WithForwardSlashes(v.subDir);
  Parameters().Set(v);
  return S_OK;
}

HRESULT CCommunicationFile::WriteDefaultParameters(CKeloStoreDevice* device) {
  CKeloStorage connection = device->GetStorage().CreateStorage(kConnectionName, 0);
  if (!connection.IsValid()) return E_FAIL;
  connection.SetClass(kConnectionClass);
  CKeloProperty heading = connection.CreateProperty(3);
  heading.SetName(Res(kStringConnection));
  heading.SetDisplay(5);
  CKeloProperty kind = connection.CreateProperty(4);
  kind.SetName(Res(kStringConnectionType));
  kind.SetValueString(Text(GetFriendlyNameId()).c_str(), false, true);
  kind.SetDisplay(4);
  kind.SetControl(1);
  kind.SetType(0x10000);
  connection.CreateProperty(5).SetValueString(kelo::com::GuidToString(GetClsid()).c_str(), false, true);
  connection.CreateProperty(7).SetValueULong(GetConnectionMode(), false, true);

  CKeloStorage section = connection.CreateStorage(kParameterName, 0);
  if (!section.IsValid()) return E_FAIL;
  section.SetClass(kParameterClass);
  CKeloProperty title = section.CreateProperty(sflecpidFriendlyName);
  title.SetName(Res(kStringConnectionParameters));
  title.SetDisplay(5);
  CKeloProperty folder = section.CreateProperty(sflecpidMainPath);
  folder.SetName(Res(kStringFolder));
  folder.SetDisplay(4);
  folder.SetControl(2);
  folder.SetType(0x10000);
  return S_OK;
}

HRESULT CCommunicationFile::Write(const BYTE*, ULONG) { return E_NOTIMPL; }

std::string CCommunicationFile::AskFolder(LONG type) {
  CComVariant answer = Events()->FireGetFolder(type);
  if (answer.vt != VT_BSTR || answer.bstrVal == nullptr) return {};
  return kelo::text::Utf16ToUtf8(answer.bstrVal);
}

std::string CCommunicationFile::GetBackupFolder() {
  kelo::MutexLock hold(folder_lock_);
  return backup_folder_;
}

std::string CCommunicationFile::GetMarkerFolder() {
  kelo::MutexLock hold(folder_lock_);
  return marker_folder_;
}

HRESULT CCommunicationFile::StartTransport() {
  if (Device() == nullptr || CThreadBase::IsRunning()) return E_FAIL;
  ApplyParameters(Device());
  // A trace folder the ANSI code page cannot hold would be written as
  // another folder: no trace then.
  const std::optional<CString> trace = kelo::corelib::AnsiPathOf(AskFolder(kFolderTrace));
  trace_.SetFolder(trace ? trace->GetString() : nullptr);
  trace_.SetName(kTraceName);
  {
    kelo::MutexLock hold(folder_lock_);
    backup_folder_ = AskFolder(kFolderBackup);
    marker_folder_ = AskFolder(kFolderMarkers);
  }
  if (Parser() != nullptr) Parser()->Reset();
  if (!Cache().Attach(Events()->GetCommunication(), Parser()) || !Cache().Start()) return E_FAIL;
  own_link_state_ = 0;
  if (Device()->GetDeviceInformation(false, false) && CThreadBase::Start(-2)) return S_OK;
  StopTransport();
  return E_FAIL;
}

HRESULT CCommunicationFile::StopTransport() {
  CThreadBase::Stop();
  Cache().Stop();
  if (CThreadBase::IsRunning()) return E_FAIL;
  CComCommunication::SetLinkState(kLinkStopped);
  own_link_state_ = kLinkStopped;
  if (Parser() != nullptr) Parser()->Reset();
  return S_OK;
}

template <class Entry>
bool CCommunicationFile::Queue(Entry&& entry) {
  // The parser's queue is bounded: wait for room rather than drop a file's
  // bytes, until the transport stops.
  while (!Cache().Put(std::forward<Entry>(entry))) {
    if (kelo::sys::SleepOrStop(GetEvent(0), kQueueRetryDelay)) return false;
  }
  return true;
}

bool CCommunicationFile::DeliverData(const BYTE* bytes, size_t n) {
  if (n == 0) return true;
  trace_.Write(0, bytes, static_cast<ULONG>(n));
  // Copied once, into the array the parser gets as it lies.
  transports::ArrayChunk chunk = transports::ArrayChunk::CopyOf({bytes, n});
  if (chunk.IsEmpty()) return false;
  return Queue(std::move(chunk));
}

bool CCommunicationFile::RequestEndOfFile() {
  return Queue(transports::ParserRequest{CComVariant(static_cast<LONG>(kHintEndCycle)), CComVariant()});
}

void CCommunicationFile::ReportFileProblem(const std::string& path, const std::string& why) {
  std::u16string format = kelo::com::LoadString(kStringFileKept);
  std::string text = kelo::text::FromUtf16(format);
  std::string ansiPath = kelo::text::Utf8ToAnsi(path);
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "%1") == 0) {
      line += ansiPath;
      ++i;
    } else if (text.compare(i, 2, "%2") == 0) {
      line += why;
      ++i;
    } else {
      line.push_back(text[i]);
    }
  }
  SetDeviceMessage(line.c_str());
  WriteLog(line.c_str());
}

void CCommunicationFile::SetLinkState(DWORD state) {
  if (state == own_link_state_) return;
  own_link_state_ = state;
  CComCommunication::SetLinkState(state);
  if (state == kLinkNotAvailable) ShowFolderProblem(FolderProblem());
  if (state == kLinkAvailable) ShowFolderProblem({});
}

std::string CCommunicationFile::FolderProblem() {
  FileParameterValues values = Parameters().Get();
  if (values.type == cftDrive) return {};
  if (values.mainPath.empty()) return Text(kStringNoFolder);
  std::string folder = values.WatchPath();
  if (IsFolder(folder)) return {};
  return Format(kStringFolderMissing, kelo::text::Utf8ToAnsi(folder));
}

void CCommunicationFile::ShowFolderProblem(const std::string& text) {
  // Only a message of its own is taken back: a kept file's stays.
  if (text.empty() && !folder_problem_shown_) return;
  folder_problem_shown_ = !text.empty();
  SetDeviceMessage(text.c_str());
  if (!text.empty()) WriteLog(text.c_str());
}

}  // namespace kelo::commfile
