// The message a received release carries for this site, read from the
// release data as it arrived (plain, not sealed). The data is untrusted:
// whatever it holds, the reader answers with a message or with none and
// never throws. Bounds: those of CXmlParserMessage (document size, nesting).
#pragma once

#include <optional>
#include <span>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::configurators {

class CTransferMessageReader {
 public:
  // The text of the last message in the document (possibly empty); none
  // for data without a message, data that is not a well-formed UTF-8
  // document, an oversized one, or when memory runs out.
  static std::optional<CString> Read(std::span<const BYTE> document);
};

}  // namespace kelo::configurators
