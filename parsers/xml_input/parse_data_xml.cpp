/*
 * Parsing happens inside Append: the subclass's hooks have queued their tokens by the time it
 * returns, and NextToken only pops them. Append answers true even for a faulty chunk, whose faults
 * go to the log.
 */
#include "parsers/xml_input/parse_data_xml.h"

#include "parsers/xml_input/xml_fault_log.h"

namespace kelo::parsers {

using kelo::parsers::CTokenPtr;
using kelo::corelib::CManagedObject;

CParseDataXml::CParseDataXml(std::uint32_t options) : input_(*this, options) {}

bool CParseDataXml::Append(const BYTE* bytes, unsigned count) {
  kelo::parsers::xml_input::LogFaults(input_.Feed(reinterpret_cast<const char*>(bytes), count), log_);
  return true;
}

CTokenPtr CParseDataXml::NextToken(CManagedObject* /*context*/) { return PopToken(); }

void CParseDataXml::SetLog(kelo::parsers::CParserLog* log) {
  log_ = log;
  SetHelperLog(log);
}

}  // namespace kelo::parsers
