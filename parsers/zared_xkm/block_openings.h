// CBlockOpenings: hands the bytes of a stream of JSON blocks
// ({"KeloData...":...}, one document each) to a JSON reader and watches for
// the opening of a block. A block that opens while the reader is still
// inside a document means that document was cut short (the protocol closes
// an abandoned answer with "}", which leaves it unfinished): the caller
// gives it up, and the new block is read from its brace. Blanks and line
// ends may stand between the brace and the name.
#pragma once

#include <cstddef>
#include <functional>

#include "parsers/json/json_streaming_parser.h"

namespace kelo::parsers::zared_xkm {

class CBlockOpenings {
 public:
  // `document_open` is read as the bytes go: whether the reader is inside
  // a document. `abandon` resets the reader and forgets the document.
  void Read(json::JsonStreamingParser& reader, const char* data, std::size_t length, const bool& document_open,
            const std::function<void()>& abandon);

  // All the bytes to the reader, which starts again after each document.
  static void Feed(json::JsonStreamingParser& reader, const char* data, std::size_t length);

 private:
  // How much of an opening the bytes have matched, and whether a document
  // was open before its brace.
  std::size_t matched_ = 0;
  bool inside_document_ = false;
};

}  // namespace kelo::parsers::zared_xkm
