/*
 * Cuts one packet token off the buffer per call, looping over bytes that begin none. Recognise
 * judges the front, Resynchronise drops what it did not take, and tokens and refusals feed the
 * streak counter. Each turn of the loop either returns or shortens the buffer, so it ends.
 */
#include "parsers/binary_data/parse_data_packets.h"

#include <new>
#include <string>

#include "parsers/binary_data/packet_texts.h"
#include "parsers/framework/parser_limits.h"
#include "platform/com/module_resources.h"
#include "platform/text/code_page.h"

#include "parsers/stream/token_stream.h"

namespace kelo::parsers {

using kelo::parsers::CTokenPtr;
using kelo::corelib::CManagedObject;

CTokenPtr CParseDataPackets::NextToken(CManagedObject*) {
  while (GetLength() != 0) {
    bool need_more = false;
    CTokenPtr token;
    try {
      token = Recognise(&need_more);
    } catch (const std::bad_alloc&) {
      // Gives the block's memory back; the packets still buffered are lost with it.
      Clear();
      return {};
    }
    if (token) {
      NoteCut(IsRefusedPacket(token.Get()));
      const auto* stream = dynamic_cast<const CTokenStream*>(token.Get());
      // A token without a unit still moves the cut on.
      Consume(stream != nullptr && stream->GetUnitLength() != 0 ? stream->GetUnitLength() : 1);
      return token;
    }
    if (need_more) return {};
    // An incomplete packet has returned above, so it is not counted as refused.
    if (IsRefusedPacket(nullptr)) NoteCut(true);
    const unsigned before = GetLength();
    Resynchronise();
    // Keeps the loop from running forever when the family dropped nothing.
    if (GetLength() >= before) Consume(1);
    ReportDropped(before - GetLength());
  }
  return {};
}

void CParseDataPackets::NoteCut(bool refused) {
  if (!refused) {
    refused_.OnRead(Log());
    return;
  }
  refused_.OnRefused(Log(), kelo::text::Utf16ToUtf8(kelo::com::LoadString(kelo::parsers::packets::kIdsPacketsRefused)));
}

void CParseDataPackets::ReportDropped(unsigned count) const {
  // Garbage may be dropped at every call; the text is made only for the one report.
  if (Log() == nullptr || Log()->WasReported(kelo::parsers::ParserLimit::kDroppedBytes)) return;
  Log()->ReportOnce(kelo::parsers::ParserLimit::kDroppedBytes,
                    std::to_string(count) + " bytes that began no packet were dropped");
}

}  // namespace kelo::parsers
