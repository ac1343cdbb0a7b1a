#include "kits/dialog_kit/message_writer.h"

#include <wx/app.h>

#include <vector>

#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/registered_message.h"

namespace kelo::dialogs {
namespace {
wxDEFINE_EVENT(kEventWriteMessage, wxThreadEvent);
}  // namespace

CMessageWriter* CMessageWriter::GetInstance() {
  static kelo::NoDestructor<CMessageWriter> instance;
  CMessageWriter* writer = instance.get();
  {
    kelo::MutexLock lock(writer->lock_);
    writer->delivering_ = true;
  }
  return writer;
}

CMessageWriter::CMessageWriter() {
  // The registered name stays reserved for the writer, as the frame's other
  // windows expect.
  RegisteredMessage("WM_KELO_WRITE_MESSAGE");
  Bind(kEventWriteMessage, &CMessageWriter::Deliver, this);
}

void CMessageWriter::WriteMessage(const CString& text) {
  std::function<CString(const CString&)> branding;
  {
    kelo::MutexLock lock(lock_);
    branding = branding_;
  }
  CString copy = branding ? branding(text) : text;
  {
    kelo::MutexLock lock(lock_);
    queue_.push_back(std::move(copy));
  }
  Post();
}

void CMessageWriter::WriteMessage(UINT string_id) { WriteMessage(LoadDialogText(string_id)); }

void CMessageWriter::WriteException(const std::exception* exception) {
  if (!exception) return;
  WriteMessage(CString(exception->what()).Left(kMaxExceptionText));
}

void CMessageWriter::SetTarget(IStream* target) {
  kelo::MutexLock lock(lock_);
  target_ = target;
}

void CMessageWriter::Shutdown() {
  kelo::MutexLock lock(lock_);
  target_ = nullptr;
  delivering_ = false;
}

void CMessageWriter::SetBranding(std::function<CString(const CString&)> branding) {
  kelo::MutexLock lock(lock_);
  branding_ = std::move(branding);
}

void CMessageWriter::Post() {
  kelo::MutexLock lock(lock_);
  // Without an application there is no loop to deliver; the text waits.
  if (pending_ || !delivering_ || !wxTheApp) return;
  pending_ = true;
  QueueEvent(new wxThreadEvent(kEventWriteMessage));
}

void CMessageWriter::Deliver(wxThreadEvent&) {
  CComPtr<IStream> target;
  std::vector<CString> texts;
  {
    kelo::MutexLock lock(lock_);
    pending_ = false;
    if (!target_) return;
    target = target_;
    texts.assign(queue_.rbegin(), queue_.rend());
    queue_.clear();
  }
  for (const CString& text : texts) {
    ULONG written = 0;
    target->Write(text.GetString(), static_cast<ULONG>(text.GetLength() + 1), &written);
  }
}

}  // namespace kelo::dialogs
