#include "transports/file/file_handler.h"

#include <sys/stat.h>
#include <unistd.h>

#include "corelib/system/file_helpers.h"
#include "corelib/text/string_helpers.h"
#include "platform/sys/clock.h"
#include "platform/sys/kernel_object.h"
#include "platform/sys/mutexes.h"
#include "platform/sys/waiting.h"
#include "platform/text/code_page.h"

namespace kelo::commfile {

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
    : m_host(host), m_stopEvent(stopEvent), m_lastStart(GetTickCount()) {}

void CFileHandler::SetParameterValues(const FileParameterValues& values) {
  m_values = values;
  SetParameters(values);
}

bool CFileHandler::IsStopped() const {
  return WaitForSingleObject(m_stopEvent, 0) == WAIT_OBJECT_0;
}

void CFileHandler::KeepFile(const std::string& path, const std::string& why) {
  KeptFile kept{path, -1, -1};
  GetFileStamp(path, &kept.size, &kept.modified);
  if (m_kept.size() >= kMaxKeptFiles) m_kept.pop_front();
  m_kept.push_back(kept);
  if (m_host != nullptr) m_host->ReportFileProblem(path, why);
}

bool CFileHandler::IsKept(const std::string& path) const {
  for (const KeptFile& kept : m_kept) {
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
  std::string head = (m_values.extras & cfexFilenameAsXml) != 0
                         ? "<?xml version=\"1.0\"?><KeloFile>" +
                               std::string(CStringHelpers::EscapeXml(ansi).GetString()) + "</KeloFile>"
                         : "KeloFile:" + std::string(ansi.GetString()) + "\n";
  m_host->DeliverData(reinterpret_cast<const BYTE*>(head.data()), head.size());
}

bool CFileHandler::Handle(const std::string& path) {
  if (m_stopEvent == nullptr || m_stopEvent == INVALID_HANDLE_VALUE || path.empty()) return false;
  if (!m_reader || IsKept(path)) return false;
  if (!m_reader->OpenFile(path)) {
    if (m_reader->HasFailed()) KeepFile(path, m_reader->GetFailure());
    return false;
  }
  if ((m_values.extras & cfexForwardFilename) != 0 && m_headPending) DeliverHead(path);
  m_headPending = false;

  DWORD now = GetTickCount();
  DWORD passed = now - m_lastStart;
  if (passed < kFileSpacing && kelo::sys::SleepOrStop(m_stopEvent, kFileSpacing - passed)) {
    m_reader->Close();
    return false;
  }
  m_lastStart = GetTickCount();

  bool result = true;
  for (;;) {
    int n = m_reader->Read();
    if (n > 0 && !ProcessBlock(m_reader->GetBuffer(), static_cast<size_t>(n))) {
      result = false;
      break;
    }
    if (m_reader->IsEndOfFile()) break;
    DWORD delay = m_reader->GetDelay();
    if (delay == 0 ? IsStopped() : kelo::sys::SleepOrStop(m_stopEvent, delay)) {
      // Cut short: the file is neither deleted nor marked as read.
      result = false;
      break;
    }
  }
  m_reader->Close();
  std::string failure = m_reader->GetFailure();
  if (failure.empty() && m_security && result) failure = m_security->GetFailure(true);
  if (!failure.empty()) {
    KeepFile(path, failure);
    return false;
  }
  if (result) OnFileDone();
  return result;
}

bool CFileHandler::ProcessBlock(const BYTE* bytes, size_t n) {
  if (m_security) {
    m_security->Put(bytes, n);
    bytes = m_security->GetOutput();
    n = m_security->GetOutputLength();
  }
  if (m_sniffer && !m_sniffer->Accept(bytes, n)) return false;
  return n == 0 || m_host->DeliverData(bytes, n);
}

void CFileHandler::OnFileDone() {
  if ((m_values.extras & cfexAddEol) != 0) m_host->DeliverData(&kEndOfLine, 1);
  if ((m_values.extras & cfexAddEof) != 0) m_host->DeliverData(&kEndOfFile, 1);
  if ((m_values.extras & cfexNoStopRecording) == 0) m_host->RequestEndOfFile();
}

void CFileHandler::Reset() {
  if (m_security) m_security->Reset();
  if (m_sniffer) m_sniffer->Reset();
  m_headPending = true;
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
  if (kelo::sys::WaitOrStop(semaphore, m_stopEvent, kLockTimeout) != kelo::sys::WaitResult::kSignalled) {
    CloseHandle(semaphore);
    return false;
  }
  Reset();
  bool result = CFileHandler::Handle(path);
  if (result) {
    if (m_backup && !m_backup->Backup(path)) {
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
