#include "protocols/printer/protocol_state_printer.h"

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

namespace kelo::printer_protocol {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CBuffer;
using kelo::protocols::CProtocolState;
using kelo::corelib::CComSafeArrayExt;

namespace {
// The position of the first byte b at or after from, or -1.
long Find(const CBuffer& buffer, BYTE b, ULONG from) {
  for (ULONG i = from; i < buffer.GetLength(); ++i)
    if (buffer.GetData()[i] == b) return static_cast<long>(i);
  return -1;
}
}  // namespace

void CProtocolStatePrinter::PassOn(ULONG count, VARIANT* result) {
  VariantClear(result);
  CComSafeArrayExt::FromBytes(result, buffer_.GetData(), count);
  buffer_.Consume(count);
}

CProtocolState* CProtocolStatePrinter::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(buffer_, input);
  if (buffer_.IsEmpty()) return this;
  long dle = Find(buffer_, kDle, 0), gs = Find(buffer_, kGs, 0);
  if (dle < 0 && gs < 0) {
    PassOn(buffer_.GetLength(), result);
    return this;
  }
  // Of two queries the one further back is examined.
  bool isDle = gs < 0 || (dle >= 0 && dle > gs);
  long first = isDle ? dle : gs;
  long second = Find(buffer_, isDle ? kEot : kId, static_cast<ULONG>(first) + 1);
  if (second >= 0 && static_cast<ULONG>(second) + 1 < buffer_.GetLength()) {
    BYTE reply = isDle ? kDleReply : kGsReply;
    VariantClear(output);
    CComSafeArrayExt::FromBytes(output, &reply, 1);
    PassOn(buffer_.GetLength(), result);
    return this;
  }
  // An open query holds the data; past the bound what lies before it goes
  // on, and a "query" longer than the bound is data after all.
  if (buffer_.GetLength() > kMaxHeld) {
    ULONG tail = buffer_.GetLength() - static_cast<ULONG>(first);
    PassOn(tail <= kMaxHeld && first > 0 ? static_cast<ULONG>(first) : buffer_.GetLength(), result);
  }
  return this;
}

}  // namespace kelo::printer_protocol
