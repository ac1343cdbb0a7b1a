// CTokenAssemblyJsonStream: the token assembly of the JSON parsers that
// read documents as a stream of events. Every byte it is given goes to its
// streaming reader; each opened container, value and closed container
// reaches the subclass's OnOpen, OnValue and OnClose, named by the key it
// stands under in its parent object (elements of arrays and the top level
// have no name). The subclass decides which tokens a document gives.
//
// It keeps no bytes of its own: the reader carries its state from one call
// to the next, so a document cut into pieces anywhere gives the same calls
// as the whole. Documents that follow each other on the stream are read one
// after another. Syntax errors are passed over: the reader goes on where it
// is. A delivery from which the subclass queues no token gives the Nop
// token (kind 25, false), so that every delivery reaches the state engine.
//
// The value handed to the three operations, its name and its text live only
// for the call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parsers/framework/token_assembly.h"
#include "parsers/framework/token_helper.h"
#include "parsers/json/json_listener.h"
#include "parsers/json/json_streaming_parser.h"
#include "parsers/json/json_value.h"

namespace kelo::parsers::json {

class CTokenAssemblyJsonStream : public CTokenAssembly, public CTokenHelper, public JsonListener {
 public:
  explicit CTokenAssemblyJsonStream(CComParser* parser = nullptr);

  // Takes all `length` bytes; answers the oldest finished token.
  CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  CTokenPtr PopToken() override { return CTokenHelper::PopToken(); }
  void SetLog(kelo::parsers::CParserLog* log) override {
    CTokenAssembly::SetLog(log);
    SetHelperLog(log);
  }

  // A document, object or array begins or ends; a scalar value was read
  // (null, string, integer, float or boolean). True to go on.
  virtual bool OnOpen(const CJsonValue& value) = 0;
  virtual bool OnValue(const CJsonValue& value) = 0;
  virtual bool OnClose(const CJsonValue& value) = 0;

 protected:
  // The subclass sets the reader's options and code page.
  JsonStreamingParser& GetReader() { return reader_; }
  // The keys of the open containers, the innermost last.
  const std::vector<std::string>& GetKeyPath() const { return key_path_; }

 private:
  void Whitespace(char) override {}
  void StartDocument() override;
  void Key(std::string_view text) override { current_key_.assign(text.data(), text.size()); }
  void Value(std::string_view text, JsonValueKind kind) override;
  void EndArray() override { Close(JSON_ARRAY); }
  void EndObject() override { Close(JSON_OBJECT); }
  void EndDocument() override { Close(JSON_DOCUMENT); }
  void StartArray() override { Open(JSON_ARRAY); }
  void StartObject() override { Open(JSON_OBJECT); }
  void Error(std::string_view) override {}

  void Open(JsonType type);
  void Close(JsonType type);

  JsonStreamingParser reader_;
  // The key of the last Key event, empty when none is pending.
  std::string current_key_;
  std::vector<std::string> key_path_;
};

}  // namespace kelo::parsers::json
