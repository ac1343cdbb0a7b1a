// CTokenAssemblyBinary: the token-assembly base for binary messages. A
// framing subclass cuts whole messages out of the buffered bytes
// (CutMessage) and turns each into tokens through Data(); NextToken and
// PopToken hand the queued tokens out one by one.
//
// NextToken hands out a queued token before it cuts another message, so
// the queue holds the tokens of one message at most and a reception of
// many messages never runs into the queue's bound (which would drop
// tokens). CutMessage answers 0 while a message is incomplete, so a message
// cut anywhere by the transport is taken whole once its last byte came.
//
// A vendor assembly handles one decoded message as: values through
// Data().AddValue, EmitValue and CommitToken; then Data().EmitNopIfEmpty, so
// that every message, even one that yields nothing, gives the state engine
// a token to keep its time-outs by.
#pragma once

#include "parsers/data_tokens/token_assembly_data.h"
#include "parsers/framework/token_assembly.h"

namespace kelo::parsers {

class CTokenAssemblyBinary : public kelo::parsers::CTokenAssembly {
 public:
  explicit CTokenAssemblyBinary(kelo::parsers::CComParser* parser = nullptr) : kelo::parsers::CTokenAssembly(parser) {}

  // A queued token, taking no input; otherwise the first token of the next
  // whole message, with the bytes it used.
  kelo::parsers::CTokenPtr NextToken(const char* data, unsigned length, unsigned& consumed) final;
  // The first queued token, removed from the queue; none when empty.
  kelo::parsers::CTokenPtr PopToken() override { return data_.PopToken(); }
  // Nothing here: vendor assemblies forget the cycle they were tracking.
  void Reset() override {}
  void SetLog(kelo::parsers::CParserLog* log) override {
    kelo::parsers::CTokenAssembly::SetLog(log);
    data_.SetLog(log);
  }

  CTokenAssemblyData& Data() { return data_; }

 protected:
  // Cuts the next message from the bytes and turns it into tokens in
  // Data(); the bytes it used (a message, or bytes it skips), 0 while the
  // message is incomplete. Never more than length.
  virtual unsigned CutMessage(const char* data, unsigned length) = 0;

 private:
  CTokenAssemblyData data_;
};

}  // namespace kelo::parsers
