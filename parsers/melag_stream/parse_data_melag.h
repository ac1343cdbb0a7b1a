// CParseDataMelag: the line parse data of the Melag text parsers. Runs of
// blanks are kept (the devices print fixed columns), line ends become one
// line feed and empty lines vanish; which other bytes enter the text is the
// parser's character set. Each line is handed to the parser's recogniser
// chain; a line no recogniser takes becomes a rubbish token.
#pragma once

#include "parsers/framework/com_parser.h"
#include "parsers/stream/parse_data_stream_lines.h"

namespace kelo::parsers::melag_stream {

enum class MelagCharSet {
  kFileText,  // every byte from 31 up except DEL (the box's files may be UTF-8)
  kPrinter,   // printable ASCII and the German letters and section sign of the printer
};

// One unit (its line feed included) into a token, or none. The parser is the
// COM object the parse data belongs to (its device storage holds the model
// word); it may be null.
using MelagRecogniser = CTokenPtr (*)(const CComParser* parser, const char* data, unsigned length);

class CParseDataMelag : public CParseDataStreamLines {
 public:
  // The parser owns the parse data and so outlives it.
  CParseDataMelag(const CComParser* parser, MelagCharSet chars, MelagRecogniser recognise)
      : CParseDataStreamLines(kKeepBlankRuns), parser_(parser), chars_(chars), recognise_(recognise) {}

 protected:
  bool AcceptChar(BYTE byte) override;
  CTokenPtr MakeToken(const char* data, unsigned length) override;

 private:
  const CComParser* parser_;
  MelagCharSet chars_;
  MelagRecogniser recognise_;
};

}  // namespace kelo::parsers::melag_stream
