/*
 * Decides when received bytes make an answer, turns them into a result and supplies the request to
 * send. Both poll classes take any non-empty input as complete, so a device whose answer comes in
 * pieces needs a subclass with its own GetState. Request and data objects are created at the first
 * call and handed out as raw pointers, while the telegram itself keeps them alive.
 */
#include "protocols/ng/telegram_ng.h"

#include <string>

namespace kelo::protocols {

using kelo::corelib::MakeManaged;

int CTelegramNg::GetState(CBuffer&) const { return kTelegramError; }

bool CTelegramNg::Evaluate(CBuffer& input, CResultNg*) {
  input.Clear();
  return true;
}

// Kind 1 gets the largest count, which CTimeControlNg::IsElapsed never reports as elapsed; the
// poll classes replace it by finite values.
ULONGLONG CTelegramNg::GetTimeout(int kind) const { return kind == 1 ? ~0ULL : 0; }

int CTelegramPollBinary::GetState(CBuffer& input) const {
  // A length without data is tested first, or it would pass as complete.
  if (input.GetLength() > 0 && input.GetData() == nullptr) return kTelegramError;
  return input.IsEmpty() ? kTelegramIncomplete : kTelegramComplete;
}

bool CTelegramPollBinary::Evaluate(CBuffer& input, CResultNg*) {
  input.Clear();
  return true;
}

COutputNg* CTelegramPollBinary::GetRequest() {
  if (!request_) request_ = MakeManaged<COutputNg>();
  return request_.Get();
}

ULONGLONG CTelegramPollBinary::GetTimeout(int kind) const { return kind == 0 || kind == 1 ? timeouts_[kind] : 0; }

CDataNg* CTelegramPollBinary::GetData() {
  if (!data_) data_ = MakeManaged<CDataNgSimple>();
  return data_.Get();
}

int CTelegramPollText::GetState(CBuffer& input) const {
  return input.IsEmpty() ? kTelegramIncomplete : kTelegramComplete;
}

bool StoreAnswerText(CBuffer& input, CResultNg* result) {
  if (result != nullptr && !input.IsEmpty()) {
    std::string text(reinterpret_cast<const char*>(input.GetData()), input.GetLength());
    result->GetData()->SetText(kResultKeyAnswerKind, text.c_str());
  }
  input.Clear();
  return true;
}

bool CTelegramPollText::Evaluate(CBuffer& input, CResultNg* result) { return StoreAnswerText(input, result); }

COutputNg* CTelegramPollText::GetRequest() {
  // The text has no setter, so filling the output once is enough.
  if (!request_) {
    request_ = MakeManaged<COutputNg>();
    request_->SetBytes(text_.GetString(), static_cast<ULONG>(text_.GetLength()));
  }
  return request_.Get();
}

ULONGLONG CTelegramPollText::GetTimeout(int kind) const { return kind == 0 || kind == 1 ? timeouts_[kind] : 0; }

CDataNg* CTelegramPollText::GetData() {
  if (!data_) data_ = MakeManaged<CDataNgSimple>();
  return data_.Get();
}

CString CTelegramPollTextGeneric::GetName() const {
  CString name("CTelegramPollTextGeneric(");
  name += GetText();
  name += ")";
  return name;
}

}  // namespace kelo::protocols
