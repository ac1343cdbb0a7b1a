// Fuzz target of the OPC UA framing and the decoder through the framework's
// parse data. The first byte gives the size of the pieces the rest arrives
// in; after each piece every token is taken. The assembly under test
// reads every result of a Read response through the parsers' view, one
// token per message.
// Caps: the message size is capped at kMaxMessageSize (1 MiB), below the
// buffer's bound; no call of NextToken returns without progress (a token
// came, or what is left is empty or the beginning of a message within the
// cap that more bytes would complete); the buffer never holds more than
// kMaxBufferedBytes; at most one token is queued; no more tokens come out
// than bytes went in. Memory: the buffer's bound, one joined message and
// its decoded tree (each node from at least one byte of it).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "parsers/framework/parse_data.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/opcua_telegram/opc_read_results.h"
#include "parsers/opcua_telegram/token_assembly_binary_opc.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::corelib::MakeManaged;

using kelo::parsers::COpcReadResults;
using kelo::parsers::CParseDataExt;
using kelo::parsers::CTokenAssemblyBinaryOpc;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValueCycleCounter;

namespace {

using kelo::parsers::opcua::kMaxMessageSize;
using kelo::sys::testing::Require;

class CReadingAssembly final : public CTokenAssemblyBinaryOpc {
 protected:
  void ProcessMessage(const kelo::opcua::DecodedMessage& message) override {
    const kelo::opcua::Node* results = message.root->Find("ReadResponse|Results");
    if (results == nullptr) return;
    const COpcReadResults view(results);
    unsigned observed = 0;
    for (std::size_t i = 0; i < results->Count() + 1; ++i) {
      observed += view.Bool(i).has_value() + view.UInt(i).has_value() + view.Float(i).has_value() +
                  view.Text(i).has_value() + view.DateTime(i, "dd.MM.yyyy | HH:mm:ss").has_value();
    }
    Data().EmitValue(CTokenValueCycleCounter(static_cast<int>(observed)), 0);
  }
};

// What may stay in the buffer after a call without a token.
bool IsMessageBeginning(const BYTE* data, unsigned left) {
  static const char* const kTypes[] = {"HEL", "ACK", "OPN", "CLO", "MSG", "ERR", "RHE"};
  bool typed = false;
  for (const char* type : kTypes) typed = typed || std::memcmp(data, type, left < 3 ? left : 3) == 0;
  if (!typed) return false;
  if (left < 8) return true;
  const std::uint32_t size = data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<std::uint32_t>(data[7]) << 24);
  return size >= 8 && size <= kMaxMessageSize && size > left;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = (data[0] % 97) + 1;
  data += 1;
  size -= 1;
  auto assembly = MakeManaged<CReadingAssembly>();
  auto parse = MakeManaged<CParseDataExt>(assembly.Get(), nullptr);
  std::size_t tokens = 0;
  for (std::size_t done = 0; done < size; done += piece) {
    const std::size_t n = size - done < piece ? size - done : piece;
    Require(parse->Append(data + done, static_cast<unsigned>(n)));
    Require(parse->GetLength() <= kelo::parsers::kMaxBufferedBytes);
    for (;;) {
      CTokenPtr token = parse->NextToken(nullptr);
      Require(assembly->Data().GetQueuedCount() <= 1);
      if (!token) {
        const unsigned left = parse->GetLength();
        Require(left == 0 || IsMessageBeginning(parse->GetData(), left));
        break;
      }
      Require(++tokens <= done + n);
    }
  }
  return 0;
}
