/*
 * Each chunk goes whole to the XML input, whose events run inside Feed and may queue tokens; the
 * caller draws them one at a time.
 */
#include "parsers/xml_input/token_assembly_xml.h"

#include "parsers/xml_input/xml_fault_log.h"

namespace kelo::parsers {

using kelo::parsers::CTokenAssembly;
using kelo::parsers::CTokenPtr;
using kelo::parsers::tvkNop;

bool CLexerXml::Feed(const char* bytes, std::size_t length) {
  kelo::parsers::xml_input::LogFaults(input_.Feed(bytes, length), fault_log_);
  return true;
}

CTokenPtr CTokenAssemblyXml::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data == nullptr) return PopToken();
  const std::size_t before = GetQueuedCount();
  Feed(data, length);
  consumed = length;
  // Counts are compared because tokens of an earlier chunk may still wait in the queue.
  if (GetQueuedCount() == before) EmitBool(tvkNop, false);
  return PopToken();
}

void CTokenAssemblyXml::SetLog(kelo::parsers::CParserLog* log) {
  CTokenAssembly::SetLog(log);
  CTokenAssemblyData::SetLog(log);
  SetFaultLog(log);
}

}  // namespace kelo::parsers
