// The parser side of the Zared record runs: a parser test host that files
// its records in a folder of the test's own, with the connection section
// and protocol parameters the device module makes, and the Zared parser
// made from its class as the device would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/parser_ids.h"
#include "parsers/framework/testing/test_host.h"
#include "record_format/connection.h"

namespace kelo::zared::testing {

class CZaredRecordHost {
 public:
  explicit CZaredRecordHost(const char* folder) : folder_(folder) {
    host_.SetRecordFolder(folder_.Path().string());
    kelo::corelib::CKeloStorage connection = host_.Device().CreateStorage(kelo::record_format::connection::kName);
    connection.SetClass(kelo::record_format::connection::kClass);
    parameters_ = connection.CreateStorage("Protocol-Parameter");
    parameters_.SetClass(kelo::record_format::connection::kProtocolParametersClass);
  }

  kelo::parsers::testing::CTestHost& Host() { return host_; }
  const kelo::corelib::CKeloStorage& Parameters() const { return parameters_; }

  // A new Zared parser, attached; S_OK when it was made and attached.
  HRESULT AttachParser() {
    CComPtr<kelo::parsers::IParser> parser;
    const HRESULT made = kelo::com::CreateInstance(kelo::parsers::CLSID_ComParserZaredXkm, parser);
    return FAILED(made) ? made : host_.Attach(parser.Get());
  }

 private:
  kelo::parsers::testing::CTestFolder folder_;
  kelo::parsers::testing::CTestHost host_;
  kelo::corelib::CKeloStorage parameters_;
};

}  // namespace kelo::zared::testing
