#include "protocols/poll_simple/telegram_poll_json.h"

namespace kelo::poll_simple {

using kelo::protocols::CBuffer;
using kelo::protocols::COutputNg;
using kelo::protocols::CTelegramPollText;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramError;
using kelo::protocols::kTelegramIncomplete;
using kelo::corelib::MakeManaged;

CTelegramPollJson::CTelegramPollJson(LPCSTR method, LPCSTR params, LPCSTR id)
    : CTelegramPollText(""), method_(method), params_(params), id_(id) {}

int CTelegramPollJson::GetState(CBuffer& input) const {
  if (input.IsEmpty()) return kTelegramIncomplete;
  long open = 0, close = 0;
  for (ULONG i = 0; i < input.GetLength(); ++i) {
    if (input.GetData()[i] == '{') ++open;
    if (input.GetData()[i] == '}') ++close;
  }
  if (close > open) return kTelegramError;
  return close < open ? kTelegramIncomplete : kTelegramComplete;
}

COutputNg* CTelegramPollJson::GetRequest() {
  CString text("{\"jsonrpc\": \"2.0\", \"method\": ");
  text += GetMethod();
  // JSON-RPC 2.0 leaves out params that are not given; an empty value in
  // their place would make the whole call unreadable.
  if (!GetParams().IsEmpty()) {
    text += ", \"params\": ";
    text += GetParams();
  }
  text += ", \"id\": ";
  text += GetId();
  text += "}\n";
  if (!request_) request_ = MakeManaged<COutputNg>();
  request_->SetBytes(text.GetString(), static_cast<ULONG>(text.GetLength()));
  return request_.Get();
}

}  // namespace kelo::poll_simple
