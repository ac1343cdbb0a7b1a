#include "protocols/ng/telegram_ng.h"

#include <string>

int CTelegramNg::GetState(CBuffer&) const { return kTelegramError; }

bool CTelegramNg::Evaluate(CBuffer& input, CResultNg*) {
  input.Clear();
  return true;
}

ULONGLONG CTelegramNg::GetTimeout(int kind) const { return kind == 1 ? ~0ULL : 0; }

int CTelegramPollBinary::GetState(CBuffer& input) const {
  if (input.GetLength() > 0 && input.GetData() == nullptr) return kTelegramError;
  return input.IsEmpty() ? kTelegramIncomplete : kTelegramComplete;
}

bool CTelegramPollBinary::Evaluate(CBuffer& input, CResultNg*) {
  input.Clear();
  return true;
}

COutputNg* CTelegramPollBinary::GetRequest() {
  if (!m_request) m_request = new COutputNg;
  return m_request.Get();
}

ULONGLONG CTelegramPollBinary::GetTimeout(int kind) const { return kind == 0 || kind == 1 ? m_timeouts[kind] : 0; }

CDataNg* CTelegramPollBinary::GetData() {
  if (!m_data) m_data = new CDataNgSimple;
  return m_data.Get();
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
  if (!m_request) {
    m_request = new COutputNg;
    m_request->SetBytes(m_text.GetString(), static_cast<ULONG>(m_text.GetLength()));
  }
  return m_request.Get();
}

ULONGLONG CTelegramPollText::GetTimeout(int kind) const { return kind == 0 || kind == 1 ? m_timeouts[kind] : 0; }

CDataNg* CTelegramPollText::GetData() {
  if (!m_data) m_data = new CDataNgSimple;
  return m_data.Get();
}

CString CTelegramPollTextGeneric::GetName() const {
  CString name("CTelegramPollTextGeneric(");
  name += GetText();
  name += ")";
  return name;
}
