/*
 * Polls a device with text commands in a cycle: list, fetch a log if the list shows one, delete,
 * list again. An answer is complete once it contains one of the closing texts; GetState then sets
 * flags through OnComplete, and NextTelegram reads them to choose the next command and its pacing.
 * GetState must therefore have seen the complete answer before NextTelegram is called for it.
 */
#include "protocols/poll_simple/protocol_state_poll_bandelin_trison.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::CDumpNg;
using kelo::protocols::CProtocolStateFx;
using kelo::protocols::CResultNg;
using kelo::protocols::CTelegramNg;
using kelo::protocols::StoreAnswerText;
using kelo::protocols::kMarkReceived;
using kelo::protocols::kMarkRequest;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kResultKeyRequestKind;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramIncomplete;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The texts that close an answer, in lower case.
constexpr LPCSTR kTerminators[] = {
    "data end",
    "clearance successfully!",
    "syntax error!",
    "number of protocol out of range!",
    "no protocol available!",
    "storage not currently occupied!",
};

// Short pacing is used at the start and while there is a log to work through, long pacing when
// there is nothing to fetch and after a time-out or error.
constexpr ULONGLONG kPacingShort = 2000;
constexpr ULONGLONG kPacingLong = 10000;
constexpr ULONGLONG kAnswerTimeout = 10000;

// The answer as the searches see it: in lower case, up to the first zero.
std::string LowerText(const CBuffer& input) {
  const char* data = reinterpret_cast<const char*>(input.GetData());
  // strnlen stops at the buffer's end, as received data need not hold a zero.
  std::string text(data, strnlen(data, input.GetLength()));
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char above 0x7F can have.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool Contains(const std::string& text, LPCSTR what) { return text.find(what) != std::string::npos; }

}  // namespace

// Searches everything received so far on each call, so a closing text split over two receptions,
// such as "data en" and "d", is still found. Text without a closing phrase stays incomplete and is
// never reported as an error here.
int CTelegramPollBandelinTrison::GetState(CBuffer& input) const {
  if (input.IsEmpty()) return kTelegramIncomplete;
  // Clears what an earlier answer left, or an old log flag would trigger a fetch after an empty
  // list.
  flags_ = 0;
  std::string text = LowerText(input);
  bool complete = std::any_of(std::begin(kTerminators), std::end(kTerminators),
                              [&](LPCSTR terminator) { return Contains(text, terminator); });
  if (!complete) return kTelegramIncomplete;
  OnComplete(text);
  return kTelegramComplete;
}

bool CTelegramPollBandelinTrison::Evaluate(CBuffer& input, CResultNg* result) {
  StoreAnswerText(input, result);
  if (result != nullptr) {
    // The command is recorded with a line feed in front and without a terminating zero.
    CString request("\n");
    request += GetText();
    result->GetData()->SetBytes(kResultKeyRequestKind, request.GetString(), static_cast<ULONG>(request.GetLength()));
  }
  return true;
}

// The search text is lower case because the answer has been lowered: "LOG_7" in a list sets the
// flag.
void CTelegramPollBandelinTrisonLst::OnComplete(const std::string& lowerText) const {
  if (Contains(lowerText, "log_")) flags_ |= kFlagHasLog;
}

void CTelegramPollBandelinTrisonGet::OnComplete(const std::string& lowerText) const {
  if (Contains(lowerText, "no data!")) flags_ |= kFlagNoData;
}

CProtocolStatePollBandelinTrison::CProtocolStatePollBandelinTrison()
    : list_(MakeManaged<CTelegramPollBandelinTrisonLst>()),
      get_(MakeManaged<CTelegramPollBandelinTrisonGet>()),
      delete_(MakeManaged<CTelegramPollBandelinTrisonDel>()) {
  SetDump(MakeManaged<CDumpNg>(~0u, CDumpNg::kFlagCharacters));
}

// The base class must reset first, since that provides the time control whose periods are set
// here.
void CProtocolStatePollBandelinTrison::Reset() {
  CProtocolStateFx::Reset();
  // Period 1 paces the requests, period 0 is the answer time-out.
  time_control_->SetPeriod(kMarkReceived, kAnswerTimeout);
  // Only the initial value: Choose replaces it whenever it picks a telegram.
  time_control_->SetPeriod(kMarkRequest, kPacingLong);
}

// Sets the pacing together with the telegram, so the two cannot get out of step. Before Reset
// there may be no time control, and then only the telegram is returned.
CTelegramNg* CProtocolStatePollBandelinTrison::Choose(CTelegramNg* telegram, ULONGLONG pacing) {
  if (time_control_) time_control_->SetPeriod(kMarkRequest, pacing);
  return telegram;
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollBandelinTrison::NextTelegram(int reason) {
  CTelegramNg* current = GetTelegram();
  switch (reason) {
    case kReasonStart: return Choose(list_.Get(), kPacingShort);
    case kReasonAnswered:
      // A list without a log entry is simply repeated at the long pace.
      if (current == list_.Get())
        return list_->GetFlags() & CTelegramPollBandelinTrison::kFlagHasLog ? Choose(get_.Get(), kPacingShort)
                                                                             : Choose(list_.Get(), kPacingLong);
      // An answer with "no data!" skips the delete and returns to the list.
      if (current == get_.Get())
        return get_->GetFlags() & CTelegramPollBandelinTrison::kFlagNoData ? Choose(list_.Get(), kPacingLong)
                                                                            : Choose(delete_.Get(), kPacingShort);
      // Lists again soon, as further logs may be waiting.
      if (current == delete_.Get()) return Choose(list_.Get(), kPacingShort);
      return nullptr;
    case kReasonTimeout:
      // The same command is tried again, so it is restarted first; without a current telegram the
      // result is null.
      if (current != nullptr) current->Restart();
      return Choose(current, kPacingLong);
    // Any error starts over from the list, so a fetch that ends in one is not followed by a
    // delete.
    case kReasonError: return Choose(list_.Get(), kPacingLong);
    default: return current;
  }
}

}  // namespace kelo::poll_simple
