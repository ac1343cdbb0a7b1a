/*
 * Turns the streaming reader's events into OnOpen, OnValue and OnClose calls that carry the key
 * each value stands under. Key leaves its text in current_key_; a scalar uses it up, while an
 * opened container moves it onto key_path_, from where the matching close takes it back.
 */
#include "parsers/json/token_assembly_json_stream.h"

#include <utility>

#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers::json {

CTokenAssemblyJsonStream::CTokenAssemblyJsonStream(CComParser* parser) : CTokenAssembly(parser) {
  reader_.SetListener(this);
}

CTokenPtr CTokenAssemblyJsonStream::NextToken(const char* data, unsigned length, unsigned& consumed) {
  if (data == nullptr) return PopToken();
  // Tokens still queued from earlier deliveries must not hide that this one added none.
  const std::size_t before = GetQueuedCount();
  std::string_view bytes(data, length);
  while (!bytes.empty()) {
    bytes.remove_prefix(reader_.Parse(bytes));
    if (reader_.GetState() == JsonStreamingParser::State::kDone) reader_.Reset();
  }
  consumed = length;
  if (GetQueuedCount() == before) EmitBool(tvkNop, false);
  return PopToken();
}

void CTokenAssemblyJsonStream::StartDocument() {
  key_path_.clear();
  // The document gets an entry too, so that its close has one to pop.
  key_path_.push_back(std::move(current_key_));
  current_key_.clear();
  OnOpen(CJsonValue(JSON_DOCUMENT, nullptr));
}

void CTokenAssemblyJsonStream::Value(std::string_view text, JsonValueKind kind) {
  const char* name = current_key_.c_str();
  switch (kind) {
    case JsonValueKind::kNull:
      OnValue(CJsonValue(JSON_NULL, name));
      break;
    case JsonValueKind::kString:
      OnValue(CJsonValue(JSON_STRING, name, text));
      break;
    case JsonValueKind::kNumber: {
      // The spelling decides, not the value: 12 is an integer, 1e3 a float.
      const bool is_float = text.find_first_of(".eE") != std::string_view::npos;
      OnValue(CJsonValue(is_float ? JSON_FLOAT : JSON_INT, name, text));
      break;
    }
    case JsonValueKind::kBoolean:
      OnValue(CJsonValue(JSON_BOOL, name, text));
      break;
  }
  current_key_.clear();
}

void CTokenAssemblyJsonStream::Open(JsonType type) {
  key_path_.push_back(std::move(current_key_));
  current_key_.clear();
  OnOpen(CJsonValue(type, key_path_.back().c_str()));
}

void CTokenAssemblyJsonStream::Close(JsonType type) {
  current_key_.clear();
  std::string name;
  if (!key_path_.empty()) {
    // The entry is popped before OnClose, so GetKeyPath then ends at the parent, whereas in OnOpen
    // it already includes the new container.
    name = std::move(key_path_.back());
    key_path_.pop_back();
  }
  OnClose(CJsonValue(type, name.c_str()));
}

}  // namespace kelo::parsers::json
