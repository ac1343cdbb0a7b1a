// CTokenAssemblyJson: the token assembly of the JSON parsers that act on
// whole objects only. It cuts each top-level object out of the bytes, reads
// it with the tree reader and walks the tree through OnOpen, OnValue and
// OnClose (containers open and close around their children, in document
// order; the root's OnClose comes last). An object that is not well formed
// is dropped whole with a line in the log: nothing of half a reply or of a
// broken one reaches the subclass.
//
// Cutting: braces are counted outside strings only (a "}" inside a string
// value closes nothing). Bytes outside an object (a stray "}", text between
// objects) are dropped at once. An object still open beyond the bound given
// at construction is given up with a line in the log, and the search starts
// again at the next "{" inside it, so that a reply cut short cannot hold
// back the replies behind it for longer than the bound; after
// kMaxResyncs such starts without an object, the older half of what is held
// goes at once. The bytes already scanned of an open object are not
// scanned again when more arrive.
//
// The walk is a loop over the tree's links, not a recursion, so an object
// costs no stack whatever its depth (the tree reader bounds the depth).
//
// A delivery that brings an object's bytes but completes none, and an
// object from whose walk the subclass queues no token, give the Nop token
// (kind 25, false), so that every delivery reaches the state engine. The
// node handed to the three operations lives only for the call.
#pragma once

#include <cstddef>
#include <string>

#include "parsers/framework/token_assembly.h"
#include "parsers/framework/token_helper.h"
#include "parsers/json/json_value.h"

namespace kelo::parsers::duerr {

class CTokenAssemblyJson : public CTokenAssembly, public CTokenHelper {
 public:
  // max_object_bytes: the longest open object kept (at least 2).
  CTokenAssemblyJson(CComParser* parser, std::size_t max_object_bytes);

  // Consumes junk in front of an object, or a whole object; answers the
  // oldest finished token.
  CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) override;
  CTokenPtr PopToken() override { return CTokenHelper::PopToken(); }
  // Bytes left the buffer without this assembly asking (the parse data's
  // bound): what was scanned is no longer there.
  void OnInputConsumed() override { ForgetScan(); }
  void SetLog(kelo::parsers::CParserLog* log) override {
    CTokenAssembly::SetLog(log);
    SetHelperLog(log);
  }

  // An object or array begins or ends; a scalar value was read.
  virtual void OnOpen(const json::JsonNode& /*node*/) {}
  virtual void OnValue(const json::JsonNode& /*node*/) {}
  virtual void OnClose(const json::JsonNode& /*node*/) {}

  std::size_t GetMaxObjectBytes() const { return max_object_bytes_; }

  static constexpr unsigned kMaxResyncs = 64;

 protected:
  // One line in the parser's log (stderr without one).
  void Log(const std::string& line) const;

 private:
  // Where the search starts again once the open object passed the bound.
  unsigned ResyncPoint(const char* data, unsigned length);
  // Drops what lies in front of the first "{"; answers the bytes dropped.
  unsigned DropJunk(const char* data, unsigned length);
  // Scans on from where the last call stopped; true with *end just behind
  // the closing brace of the object that begins at data[0].
  bool ScanObject(const char* data, unsigned length, unsigned* end);
  void ReadObject(const char* data, unsigned length);
  void Walk(const json::JsonNode* root);
  void ForgetScan();

  std::size_t max_object_bytes_;
  // The scan of the open object at the front of the buffer.
  unsigned scanned_ = 0;
  std::size_t depth_ = 0;
  bool in_string_ = false;
  bool escaped_ = false;
  // Searches started again since the last object closed.
  unsigned resyncs_ = 0;
};

// The text of a node as a device writes values: a string as it stands (in
// UTF-8, as the tree reader keeps it), a number in decimal (a float in its shortest form), a boolean as "true" or
// "false"; empty for null and containers.
std::string ValueText(const json::JsonNode& node);

}  // namespace kelo::parsers::duerr
