/*
 * Polls an FTP server from a worker thread. Each cycle opens a new session, hands the matching
 * files of one folder to the owner and deletes those that were delivered whole. Control passes
 * from Run through RunCycle and ProcessFiles to ProcessFile, and a problem text comes back through
 * a pointer to become the device's message. The stop event ends both the wait between cycles and,
 * through the session's stop check, a call in progress.
 */
#include "transports/ftp/thread_ftp_client.h"

#include "platform/com/module_resources.h"
#include "platform/com/task_memory.h"
#include "transports/ftp/com_communication_ftp_client.h"
#include "platform/text/code_page.h"

namespace kelo::ftp {

using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::corelib::WaitForHandlePumping;

bool CThreadFtpClient::InitThread() {
  // A single-threaded apartment needs its messages dispatched, which is why Run pumps while it
  // waits.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return true;
}

bool CThreadFtpClient::ExitThread() {
  CoUninitialize();
  return true;
}

void CThreadFtpClient::Run() {
  if (GetEvent(0) == nullptr || owner_.Parameters() == nullptr) return;
  owner_.SetOwnLinkState(kLinkNotAvailable);
  do {
    RunCycle();
  } while (!WaitForHandlePumping(GetEvent(0), kCycleInterval));
}

std::string CThreadFtpClient::Describe(const CFtpParameters& parameters, const std::string& why) {
  std::string text = kelo::text::FromUtf16(kelo::com::LoadString(kStringServerProblem));
  std::string line;
  // A single pass over the template: inserted text is not scanned again, so a "%1" within the
  // reason stays as it is.
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "%1") == 0) {
      line += parameters.GetAddress();
      ++i;
    } else if (text.compare(i, 2, "%2") == 0) {
      line += why;
      ++i;
    } else {
      line.push_back(text[i]);
    }
  }
  return line;
}

void CThreadFtpClient::RunCycle() {
  CFtpParameters parameters(*owner_.Parameters());
  CFtpSession session([this] { return IsStopSignaled(); });
  bool linked = session.Connect(parameters.GetAddress(), parameters.GetPort());
  if (linked && !parameters.GetPath().empty()) linked = session.ChangeDirectory(parameters.GetPath());
  std::string problem;
  bool listed = false;
  if (linked) {
    owner_.SetOwnLinkState(kLinkAvailable);
    listed = ProcessFiles(session, parameters, &problem);
  } else {
    problem = session.GetLastError();
  }
  // A cycle cut short by a stop says nothing about the server: the link
  // state stays as it is (a parser's recording state among it, which the
  // stop looks at) and so does the message.
  if (IsStopSignaled()) return;
  // Also takes back the available state set above when the log-on worked but the listing failed.
  if (!linked || !listed) owner_.SetOwnLinkState(kLinkNotAvailable);
  owner_.SetOwnMessage(problem.empty() ? std::string() : Describe(parameters, problem));
}

bool CThreadFtpClient::ProcessFiles(CFtpSession& session, const CFtpParameters& parameters, std::string* problem) {
  std::vector<FtpEntry> entries;
  if (!session.List(&entries)) {
    *problem = session.GetLastError();
    return false;
  }
  const std::string mask = parameters.GetMask();
  for (const FtpEntry& entry : entries) {
    // Still true, as the listing itself succeeded; RunCycle checks for the stop before it reports
    // anything.
    if (IsStopSignaled()) return true;
    if (entry.directory || entry.name == "." || entry.name == ".." || !MatchesMask(mask, entry.name)) continue;
    if (!IsSafeRemoteName(entry.name)) {
      *problem = "file name refused: " + entry.name;
      continue;
    }
    // A failed file does not end the loop, and a later problem replaces an earlier one.
    ProcessFile(session, entry.name, parameters.GetExtras(), problem);
  }
  return true;
}

void CThreadFtpClient::ProcessFile(CFtpSession& session, const std::string& name, DWORD extras,
                                   std::string* problem) {
  bool any = false;
  bool delivered = true;
  CFtpSession::ReadEnd end = session.Read(name, [&](const unsigned char* bytes, size_t length) {
    // Stays false for an empty file, which then gets no markers but is still deleted.
    any = true;
    delivered = owner_.OnData(bytes, static_cast<ULONG>(length));
    return delivered;
  });
  if (end == CFtpSession::ReadEnd::kNotOpened) {
    *problem = name + ": " + session.GetLastError();
    return;
  }
  if (any && delivered) {
    static const BYTE kEol = 0x0A, kEof = 0x04;
    if (extras & tfcexAddEol) delivered = owner_.OnData(&kEol, 1);
    if (delivered && (extras & tfcexAddEof)) delivered = owner_.OnData(&kEof, 1);
  }
  if (end != CFtpSession::ReadEnd::kComplete || !delivered) {
    if (!IsStopSignaled()) *problem = name + ": " + session.GetLastError();
    return;
  }
  // Comes last, so a file that was cut short or not accepted stays on the server for the next
  // cycle.
  if (!session.Delete(name)) *problem = name + ": " + session.GetLastError();
}

}  // namespace kelo::ftp
