// The family of the XML protocol documents of Holzner steam sterilisers:
// one record per document, with the sensors of the device's variant.
#pragma once

#include "platform/contracts/parser_ids.h"
#include "parsers/holzner_xml/holzner_xml_config.h"
#include "parsers/holzner_xml/holzner_xml_parser.h"
#include "parsers/shell/parser_identity.h"

namespace kelo::parsers::holzner {

struct HolznerXmlFamily {
  static constexpr shell::ParserIdentity kRow = {kParserHolznerXml, IID_IParserHolznerXml, u"Quorvane"};
  using Parser = CHolznerXmlParser;
  using Config = CHolznerXmlConfig;
};

}  // namespace kelo::parsers::holzner
