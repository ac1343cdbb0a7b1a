/*
 * Joins the open names root first: with a, b and c open and b ignored, it gives "a|c".
 */
#include "parsers/xml_input/xml_tag_stack.h"

namespace kelo::parsers {

std::string CXmlTagStack::GetPath(bool skipIgnored) const {
  std::string path;
  for (const std::string& name : names_) {
    if (skipIgnored && ignored_.count(name) != 0) continue;
    if (!path.empty()) path += '|';
    path += name;
  }
  return path;
}

}  // namespace kelo::parsers
