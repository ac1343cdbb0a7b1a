#include "parsers/zared_xkm/family_863x/token_assembly_zared_863x.h"

#include "parsers/zared_report/device_services.h"
#include "parsers/zared_xkm/family_862x/strings_862x.h"
#include "parsers/zared_xkm/parser_strings.h"

namespace kelo::parsers::zared_xkm::family_863x {

CTokenAssemblyZared863x::CTokenAssemblyZared863x(CComParser* parser) : CTokenAssemblyJsonStream(parser) {
  GetReader().SetOptions(json::JsonStreamingParser::kOptionRawBytes);
}

CTokenPtr CTokenAssemblyZared863x::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data != nullptr && !told_) {
    told_ = true;
    zared_report::SetInformationMessage(GetParser(), Text(family_862x::kIdsCyclesNotRecorded).c_str());
  }
  return CTokenAssemblyJsonStream::NextToken(data, length, consumed);
}

}  // namespace kelo::parsers::zared_xkm::family_863x
