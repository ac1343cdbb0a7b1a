/*
 * Adds the flag handling on top of the inherited one-argument AddValue and EmitValue, which do the
 * work.
 */
#include "parsers/data_tokens/token_assembly_data.h"

namespace kelo::parsers {

using kelo::parsers::CTokenValue;
using kelo::parsers::tvkNop;

void CTokenAssemblyData::AddValue(const CTokenValue& value, unsigned flags) {
  // One argument selects the inherited overload, so this is no recursion.
  if (!IsSkipped(value, flags)) AddValue(value);
  if ((flags & kDataCommit) != 0) CommitToken();
}

void CTokenAssemblyData::EmitValue(const CTokenValue& value, unsigned flags) {
  if (!IsSkipped(value, flags)) EmitValue(value);
}

void CTokenAssemblyData::EmitNopIfEmpty() {
  if (GetQueuedCount() == 0) EmitBool(tvkNop, false);
}

}  // namespace kelo::parsers
