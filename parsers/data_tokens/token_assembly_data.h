// CTokenAssemblyData: the token builder of assemblies that receive whole
// decoded messages and make their tokens from values their own code
// computes, rather than cutting text. It is the framework's CTokenHelper
// with flags on adding and emitting, and the Nop token that gives the
// state engine one token for every message.
//
// Tokens leave in queue order: a value emitted while a token is being built
// is queued at once, so it comes before the built token, which is queued
// only when committed. The queue is bounded as CTokenHelper's is (tokens
// beyond kMaxQueuedTokens are dropped and the limit reported once). Not
// thread-safe: it belongs to its assembly.
#pragma once

#include "parsers/framework/token_helper.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers {

// Flags of CTokenAssemblyData::AddValue and EmitValue.
inline constexpr unsigned kDataCommit = 1;     // commit the token after adding (adding only)
inline constexpr unsigned kDataSkipEmpty = 2;  // no VT_EMPTY, VT_NULL or zero-length text

class CTokenAssemblyData : public kelo::parsers::CTokenHelper {
 public:
  using kelo::parsers::CTokenHelper::AddValue;
  using kelo::parsers::CTokenHelper::EmitValue;

  // Adds the value to the token under construction, made when missing (a
  // value with a kind replaces one of the same kind; a named sample goes
  // under its name; one with neither is dropped); then, with kDataCommit,
  // commits the token, even when kDataSkipEmpty skipped the value.
  void AddValue(const kelo::parsers::CTokenValue& value, unsigned flags);
  // Queues a new token holding only the value, at once; the token under
  // construction is not touched.
  void EmitValue(const kelo::parsers::CTokenValue& value, unsigned flags);
  // Queues the token under construction, if any.
  void CommitToken() { FlushToken(); }
  // Queues a token holding one Nop value when no token is queued.
  void EmitNopIfEmpty();

  // Where the queue's limit is reported; may be null (not owned).
  void SetLog(kelo::parsers::CParserLog* log) { SetHelperLog(log); }

  static bool IsSkipped(const kelo::parsers::CTokenValue& value, unsigned flags) {
    return (flags & kDataSkipEmpty) != 0 && value.IsEmpty();
  }
};

}  // namespace kelo::parsers
