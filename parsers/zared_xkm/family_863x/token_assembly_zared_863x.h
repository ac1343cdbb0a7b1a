// CTokenAssemblyZared863x: the token assembly of the Zared 863x family,
// whose cycles this parser does not record. It reads the data sets of
// the device's protocol and keeps nothing of them, so it never opens a
// cycle and writes no record or protocol parameter; so that the practice
// is not left waiting for records that never come, the first data says so
// once in the device's message.
#pragma once

#include "parsers/json/token_assembly_json_stream.h"

namespace kelo::parsers::zared_xkm::family_863x {

class CTokenAssemblyZared863x final : public json::CTokenAssemblyJsonStream {
 public:
  explicit CTokenAssemblyZared863x(CComParser* parser = nullptr);

  CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  void Reset() override {}

  bool OnOpen(const json::CJsonValue&) override { return true; }
  bool OnValue(const json::CJsonValue&) override { return true; }
  bool OnClose(const json::CJsonValue&) override { return true; }

 private:
  bool told_ = false;
};

}  // namespace kelo::parsers::zared_xkm::family_863x
