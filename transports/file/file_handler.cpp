#include "transports/file/file_handler.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/text/string_helpers.h"
#include "platform/sys/clock.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/mutexes.h"
#include "platform/sys/waiting.h"
#include "platform/text/code_page.h"

namespace kelo::commfile {

using kelo::corelib::CStringHelpers;

namespace {

const BYTE kEndOfLine = 0x0A;
const BYTE kEndOfFile = 0x04;

}  // namespace

bool GetFileStamp(const std::string& path, int64_t* size, int64_t* modified) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  *size = status.st_size;
  *modified = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

CFileHandler::CFileHandler(CFileHandlerHost* host, HANDLE stopEvent)
    : host_(host), stop_event_(stopEvent), last_start_(GetTickCount()) {}

void CFileHandler::SetParameterValues(const FileParameterValues& values) {
  values_ = values;
  SetParameters(values);
}

bool CFileHandler::IsStopped() const {
  return WaitForSingleObject(stop_event_, 0) == WAIT_OBJECT_0;
}

void CFileHandler::KeepFile(const std::string& path, const std::string& why) {
  KeptFile kept{path, -1, -1};
  GetFileStamp(path, &kept.size, &kept.modified);
  if (kept_.size() >= kMaxKeptFiles) kept_.pop_front();
  kept_.push_back(kept);
  if (host_ != nullptr) host_->ReportFileProblem(path, why);
}

bool CFileHandler::IsKept(const std::string& path) const {
  for (const KeptFile& kept : kept_) {
    if (kept.path != path) continue;
    int64_t size = -1;
    int64_t modified = -1;
    GetFileStamp(path, &size, &modified);
    return size == kept.size && modified == kept.modified;
  }
  return false;
}

void CFileHandler::DeliverHead(const std::string& path) {
  const CString ansi = kelo::corelib::AnsiPath(path);
  // The document is XML: a name holding "&" or "<" must not end it early.
  std::string head = (values_.extras & cfexFilenameAsXml) != 0
                         ? "<?xml version=\"1.0\"?><KeloFile>" +
                               std::string(CStringHelpers::EscapeXml(ansi).GetString()) + "</KeloFile>"
                         : "KeloFile:" + std::string(ansi.GetString()) + "\n";
  host_->DeliverData(reinterpret_cast<const BYTE*>(head.data()), head.size());
}

bool CFileHandler::Handle(const std::string& path) {
  if (stop_event_ == nullptr || stop_event_ == INVALID_HANDLE_VALUE || path.empty()) return false;
  if (!reader_ || IsKept(path)) return false;
  if (!reader_->OpenFile(path)) {
    if (reader_->HasFailed()) KeepFile(path, reader_->GetFailure());
    return false;
  }
  if ((values_.extras & cfexForwardFilename) != 0 && head_pending_) DeliverHead(path);
  head_pending_ = false;

  DWORD now = GetTickCount();
  DWORD passed = now - last_start_;
  if (passed < kFileSpacing && kelo::sys::SleepOrStop(stop_event_, kFileSpacing - passed)) {
    reader_->Close();
    return false;
  }
  last_start_ = GetTickCount();

  bool result = true;
  for (;;) {
    int n = reader_->Read();
    if (n > 0 && !ProcessBlock(reader_->GetBuffer(), static_cast<size_t>(n))) {
      result = false;
      break;
    }
    if (reader_->IsEndOfFile()) break;
    DWORD delay = reader_->GetDelay();
    if (delay == 0 ? IsStopped() : kelo::sys::SleepOrStop(stop_event_, delay)) {
      // Cut short: the file is neither deleted nor marked as read.
      result = false;
      break;
    }
  }
  reader_->Close();
  std::string failure = reader_->GetFailure();
  if (failure.empty() && security_ && result) failure = security_->GetFailure(true);
  if (!failure.empty()) {
    KeepFile(path, failure);
    return false;
  }
  if (result) OnFileDone();
  return result;
}

bool CFileHandler::ProcessBlock(const BYTE* bytes, size_t n) {
  if (security_) {
    security_->Put(bytes, n);
    bytes = security_->GetOutput();
    n = security_->GetOutputLength();
  }
  if (sniffer_ && !sniffer_->Accept(bytes, n)) return false;
  return n == 0 || host_->DeliverData(bytes, n);
}

void CFileHandler::OnFileDone() {
  if ((values_.extras & cfexAddEol) != 0) host_->DeliverData(&kEndOfLine, 1);
  if ((values_.extras & cfexAddEof) != 0) host_->DeliverData(&kEndOfFile, 1);
  if ((values_.extras & cfexNoStopRecording) == 0) host_->RequestEndOfFile();
}

void CFileHandler::Reset() {
  if (security_) security_->Reset();
  if (sniffer_) sniffer_->Reset();
  head_pending_ = true;
}

bool CFileHandlerErasable::Handle(const std::string& path) {
  if (path.empty()) return false;
  std::string name = path;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  std::u16string wideName = kelo::text::Utf8ToUtf16(name);
  HANDLE semaphore = CreateSemaphoreW(nullptr, 1, 1, wideName.c_str());
  if (semaphore == nullptr) return false;
  if (kelo::sys::WaitOrStop(semaphore, stop_event_, kLockTimeout) != kelo::sys::WaitResult::kSignalled) {
    CloseHandle(semaphore);
    return false;
  }
  Reset();
  bool result = CFileHandler::Handle(path);
  if (result) {
    if (backup_ && !backup_->Backup(path)) {
      KeepFile(path, "no backup copy could be made; the file is kept");
    } else {
      ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
      if (::unlink(path.c_str()) != 0) KeepFile(path, "the file cannot be deleted after reading");
    }
  }
  ReleaseSemaphore(semaphore, 1, nullptr);
  CloseHandle(semaphore);
  return result;
}

}  // namespace kelo::commfile
