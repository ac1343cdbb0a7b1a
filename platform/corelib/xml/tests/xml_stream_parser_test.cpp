/*
 * Drives the event parser with short documents and compares the events, error codes, positions and
 * states it reports. RecordingParser overrides the handlers, which append one line each to a log
 * or keep the last error, and Run performs the usual order of Begin, Parse and Finish. Tests that
 * need a document in pieces, a pause or a restart after a fault call these steps themselves. Begin
 * clears a failed state in the parser, but the log and the error fields belong to the recorder and
 * stay until a test resets them.
 */
#include "platform/corelib/xml/xml_stream_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes every event as one line, so that a case reads as the document and
// the events it gives.
class RecordingParser : public kelo::xmlsp::Parser {
 public:
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    std::string line = "open " + name;
    // The attributes come sorted by name, not in document order, so y before x in a document is
    // still logged as x before y.
    for (const auto& [key, value] : attributes) line += " " + key + "=" + value;
    log.push_back(line);
    return true;
  }
  bool OnText(const std::string& text) override {
    log.push_back("text " + text);
    return true;
  }
  bool OnTagClose(const std::string& name) override {
    log.push_back("close " + name);
    // refuseClose is empty by default and matches no tag name, so closing tags are accepted unless
    // a test names one.
    return name != refuseClose;
  }
  bool OnComment(const std::string& text) override {
    log.push_back("comment " + text);
    return true;
  }
  bool OnProcessingInstruction(const std::string& text) override {
    log.push_back("pi " + text);
    return true;
  }
  bool OnDoctype(const std::string& text) override {
    log.push_back("doctype " + text);
    return true;
  }
  bool OnDocumentEnd() override {
    log.push_back("end");
    return true;
  }
  // Errors go to these fields and not to the log, so a log shows only what was reported before the
  // fault.
  void OnError(int code, int line, int column, size_t, const std::string& message) override {
    errorCode = code;
    errorLine = line;
    errorColumn = column;
    errorMessage = message;
  }

  // Begin, Parse and Finish; true when all three succeed.
  bool Run(const std::string& text) {
    Begin();
    bool parsed = Parse(text);
    // Finish stands first so that it runs even after a failed parse; the other way round the short
    // circuit would skip it. Faults such as an unclosed tag are found only there. After a failed
    // Parse it does not replace the first error, or the codes in the error table would not hold.
    return Finish() && parsed;
  }

  std::vector<std::string> log;
  std::string refuseClose;
  int errorCode = 0;
  int errorLine = 0;
  int errorColumn = 0;
  std::string errorMessage;
};

using Log = std::vector<std::string>;

TEST(XmlStreamParserTest, ReportsEventsInDocumentOrder) {
  // A tag that closes itself gives both an open and a close event. Of two attributes with the same
  // name the later value remains. CR LF inside the root arrives as one LF, while blank text
  // outside the root gives no event. For the reference 8364, hex 20AC, the expected UTF-8 bytes
  // are E2 82 AC; 1F600 needs four bytes.
  struct Case {
    const char* document;
    Log events;
  } cases[] = {
      {"<a x=\"1\" y=\"2\"><b/>t&amp;u</a>",
       {"open a x=1 y=2", "open b", "close b", "text t&u", "close a", "end"}},
      {"<a y=\"2\" x=\"1\"/>", {"open a x=1 y=2", "close a", "end"}},
      {"<a x=\"1\" x=\"2\"/>", {"open a x=2", "close a", "end"}},
      {"<?xml version=\"1.0\"?><r/>", {"pi xml version=\"1.0\"", "open r", "close r", "end"}},
      {"<!DOCTYPE r><!-- c --><r><!----></r>", {"doctype DOCTYPE r", "comment  c ", "open r", "comment ", "close r", "end"}},
      {"<r><![CDATA[<&>]]></r>", {"open r", "text <&>", "close r", "end"}},
      {"<r v=\"a<b>c\"/>", {"open r v=a<b>c", "close r", "end"}},
      // A raw ">" is text, alone, doubled and after an escaped one.
      {"<r>a > b>>c&gt;></r>", {"open r", "text a > b>>c>>", "close r", "end"}},
      {"<r>></r>", {"open r", "text >", "close r", "end"}},
      {"<r>&lt;&gt;&apos;&quot;</r>", {"open r", "text <>'\"", "close r", "end"}},
      // Character references keep their whole value, in UTF-8.
      {"<r>&#65;&#x41;&#X41;</r>", {"open r", "text AAA", "close r", "end"}},
      {"<r>&#8364;&#xe4;&#x1F600;</r>", {"open r", "text \xE2\x82\xAC\xC3\xA4\xF0\x9F\x98\x80", "close r", "end"}},
      {"\r\n<r>\r\n</r>\r\n", {"open r", "text \n", "close r", "end"}},
  };
  for (const auto& c : cases) {
    RecordingParser parser;
    EXPECT_TRUE(parser.Run(c.document)) << c.document << ": " << parser.errorMessage;
    EXPECT_EQ(parser.log, c.events) << c.document;
  }
}

TEST(XmlStreamParserTest, ReportsErrorsWithCodeAndText) {
  // Codes and messages are compared letter by letter, so a message reworded in the parser must be
  // changed here too. Where the text ends decides the code: 1 for an element left open, 7 inside a
  // comment or CDATA section, 8 inside a tag, and 11 when no root was reached. Character
  // references fail for 0, for control characters such as hex 10, for surrogates such as D800 and
  // for values above 10FFFF. The number of twenty nines exceeds 64 bits and must not wrap round to
  // a valid character.
  struct Case {
    const char* document;
    int code;
    const char* message;
  } cases[] = {
      {"<a>", 1, "Open tag missing close tag"},
      {"x<a/>", 3, "Unexpected character outside tag"},
      {"<a\x01/>", 4, "Unexpected character in tag"},
      {"<a></a x>", 4, "Unexpected character in closing tag"},
      {"< a/>", 4, "Unexpected character at the begining of a tag"},
      {"<a><?pi?></a>", 4, "Unexpected character at the begining of a tag"},
      {"<a x =\"1\"/>", 4, "Unexpected character in attribute name"},
      {"<a x='1'/>", 4, "Unexpected character, expected double quote"},
      {"<a x=\"1\" %/>", 4, "Unexpected character in tag, expected attribute or close"},
      {"<a/ >", 4, "Unexpected character in tag level after slash"},
      {"<a/><!x>", 4, "Unexpected character, expected comment or DOCTYPE"},
      {"<!-x-><a/>", 4, "Unexpected character, expecting '-' for comment"},
      {"<a>& b</a>", 5, "Empty entity identifier found"},
      {"<a>&#;</a>", 5, "Empty decimal entity identifier found"},
      {"<a>&#x;</a>", 5, "Empty Hex entity value found"},
      {"<a>&nbsp;</a>", 5, "Unknown entity"},
      {"<a>&#65x;</a>", 5, "Unknown entity"},
      {"<a>&#0;</a>", 5, "Unknown entity"},
      {"<a x=\"&#x10;\"/>", 5, "Unknown entity"},
      {"<a>&#xD800;</a>", 5, "Unknown entity"},
      {"<a>&#x110000;</a>", 5, "Unknown entity"},
      {"<a>&#99999999999999999999;</a>", 5, "Unknown entity"},
      {"<a>&amp</a>", 5, "Entity not finished, missing ';'"},
      {"<!ABCDEFG><a/>", 6, "Unknonw element found"},
      {"<!DOCTYPE><a/>", 6, "Unknonw element found"},
      {"<a><!-- x </a>", 7, "Comment, DOCTYPE, CDATA or processing instruction not closed"},
      {"<a><![CDATA[x</a>", 7, "Comment, DOCTYPE, CDATA or processing instruction not closed"},
      {"<a x=\"1", 8, "Tag not finished or is invalid"},
      {"<a", 8, "Tag not finished or is invalid"},
      {"<a/><b/>", 9, "A second root tag found"},
      {"<a></a><b></b>", 9, "A second root tag found"},
      {"<a></b>", 10, "Closing tag 'b' at level of 'a'"},
      {"<?xml version=\"1.0\"", 11, "XML document not finished"},
      {"", 11, "XML document not finished"},
      {"<?xml version=\"1.0\"?>\n", 11, "XML document not finished"},
      {"<a/></a>", 12, "Closing but no open tag"},
  };
  for (const auto& c : cases) {
    RecordingParser parser;
    EXPECT_FALSE(parser.Run(c.document)) << c.document;
    EXPECT_EQ(parser.errorCode, c.code) << c.document;
    EXPECT_EQ(parser.errorMessage, c.message) << c.document;
  }
}

TEST(XmlStreamParserTest, FalseFromTagCloseEndsTheParse) {
  RecordingParser parser;
  parser.refuseClose = "b";
  EXPECT_FALSE(parser.Run("<a><b/><c/></a>"));
  EXPECT_EQ(parser.errorCode, 13);
  EXPECT_EQ(parser.errorMessage, "End by user request");
  // The refused close is the last event: "c" is never opened, and Finish reports no document end.
  EXPECT_EQ(parser.log, (Log{"open a", "open b", "close b"}));
  EXPECT_FALSE(parser.Parse("</a>"));  // stays failed until the next Begin
  EXPECT_TRUE(parser.Run("<a/>"));
}

TEST(XmlStreamParserTest, CountsLinesAndColumns) {
  struct Case {
    const char* document;
    int line;
    int column;
  } cases[] = {
      // The blank after each "<" is the fault.
      {"<a>\r\n\r\n< ", 3, 2},  // CR LF is one line end
      {"<a>\r\r< ", 3, 2},      // a lone CR ends a line too
      {"<a>\rxy< ", 2, 4},      // the character after a lone CR is counted
      {"<a>\n  < ", 2, 4},
  };
  for (const auto& c : cases) {
    RecordingParser parser;
    EXPECT_FALSE(parser.Run(c.document));
    EXPECT_EQ(parser.errorCode, 4);
    EXPECT_EQ(parser.errorLine, c.line) << c.document;
    EXPECT_EQ(parser.errorColumn, c.column) << c.document;
  }
}

TEST(XmlStreamParserTest, TextMayArriveInPieces) {
  RecordingParser parser;
  parser.Begin();
  // The first piece ends inside an attribute value and the second inside an entity, so the parser
  // must carry its state and the unfinished token from call to call. The text still arrives as one
  // event, "t&u", once the closing tag is reached.
  EXPECT_TRUE(parser.Parse("<a x=\"1"));
  EXPECT_TRUE(parser.Parse("\">t&a"));
  EXPECT_TRUE(parser.Parse("mp;u</a>"));
  // The second argument is the index to start from. 4 is the length of this text, so no character
  // is read and the second root causes no error 9.
  EXPECT_TRUE(parser.Parse("<a/>", 4));  // a start at the end parses nothing
  EXPECT_TRUE(parser.Finish());
  EXPECT_EQ(parser.log, (Log{"open a x=1", "text t&u", "close a", "end"}));
}

TEST(XmlStreamParserTest, SkipBlankTextSparesCData) {
  RecordingParser parser;
  kelo::xmlsp::Parser::Options options;
  options.SkipBlankText = true;
  parser.SetOptions(options);
  EXPECT_TRUE(parser.Run("<a>\n <b/> <![CDATA[ ]]></a>"));
  // The blanks around "b" give no event. The entry with two blanks is the CDATA section: one blank
  // follows the word "text" and one is the content.
  EXPECT_EQ(parser.log, (Log{"open a", "open b", "close b", "text  ", "close a", "end"}));
}

TEST(XmlStreamParserTest, ApostropheQuotesEndOnlyAtTheirOwnQuote) {
  RecordingParser parser;
  kelo::xmlsp::Parser::Options options;
  // Both options are needed for this document. By default an apostrophe as a quote and a blank
  // before the equals sign each end in error 4.
  options.ApostropheQuotes = true;
  options.BlanksAroundEquals = true;
  parser.SetOptions(options);
  EXPECT_TRUE(parser.Run("<a x='say \"hi\"' name ='O&apos;B' y=\"it's\"/>"));
  // A double quote inside apostrophes is plain text, and so is the reverse. The apostrophe written
  // as an entity does not end its value either.
  EXPECT_EQ(parser.log, (Log{"open a name=O'B x=say \"hi\" y=it's", "close a", "end"}));
}

TEST(XmlStreamParserTest, EntitiesAndElementsCanBeAddedAndClosedFromOutside) {
  RecordingParser parser;
  parser.AddEntity("nbsp", "\xA0");
  parser.Begin();
  EXPECT_TRUE(parser.Parse("<a><b>&nbsp;"));
  // The call returns true although the error was reported, so the result does not tell whether the
  // element was closed; the error code does.
  EXPECT_TRUE(parser.CloseElement("a"));  // not the innermost: error 12
  EXPECT_EQ(parser.errorCode, 12);
  parser.Begin();
  // Begin does not touch the recorder's fields, so the 12 from above would otherwise fail the
  // check at the end. The added entity outlives Begin and is used again without being added anew.
  parser.errorCode = 0;
  EXPECT_TRUE(parser.Parse("<a><b>&nbsp;"));
  EXPECT_TRUE(parser.CloseElement("b"));
  EXPECT_TRUE(parser.Parse("</a>"));
  EXPECT_TRUE(parser.Finish());
  EXPECT_EQ(parser.errorCode, 0);
  EXPECT_EQ(parser.log.back(), "end");
}

// Hostile documents end in an error, never in a crash or a runaway.
TEST(XmlStreamParserTest, BoundsHostileDocuments) {
  // deepOk opens exactly as many elements as allowed and must pass, so the limit itself still
  // counts as valid.
  const size_t depth = kelo::xmlsp::Parser::kMaxDepth;
  std::string deepOk, deepBad;
  for (size_t i = 0; i < depth; ++i) deepOk += "<e>";
  for (size_t i = 0; i < depth; ++i) deepOk += "</e>";
  for (size_t i = 0; i <= 100000; ++i) deepBad += "<e>";
  // One character above the token limit. The entity name of 100000 letters is also stopped, but as
  // an unknown entity with code 5 and not as a limit with code 14.
  const std::string huge(kelo::xmlsp::Parser::kMaxTokenLength + 1, 'v');
  struct Case {
    std::string document;
    int code;
  } cases[] = {
      {deepOk, 0},
      {deepBad, 14},
      {"<a x=\"" + huge + "\"/>", 14},
      {"<a>&" + std::string(100000, 'e') + ";</a>", 5},
      {std::string("<a>\0</a>", 8), 0},  // bytes pass through as they are
  };
  for (const auto& c : cases) {
    RecordingParser parser;
    EXPECT_EQ(parser.Run(c.document), c.code == 0) << c.document.substr(0, 40);
    EXPECT_EQ(parser.errorCode, c.code) << c.document.substr(0, 40);
  }
}

// What a reader of a stream of documents relies on: a fault leaves the state
// for Resume to parse on from, Reset drops it only when OnReset agrees,
// documents follow one another, and the end check can be skipped.
TEST(XmlStreamParserTest, ServesAStreamOfDocuments) {
  RecordingParser parser;
  parser.Begin();
  // The stray "x" is the fault; behind it the document parses whole.
  const std::string broken = "x<a>t</a>";
  EXPECT_FALSE(parser.Parse(broken));
  EXPECT_TRUE(parser.HasFailed());
  // The position names the faulty character, the "x" at index 0, so a reader that wants to go on
  // starts at the next index after Resume.
  EXPECT_EQ(parser.GetPosition(), 0u);
  EXPECT_FALSE(parser.Parse(broken, 1));  // still failed until resumed
  parser.Resume();
  EXPECT_TRUE(parser.Parse(broken, 1));
  // Resume goes on with the same parse. There is no "end" because Finish was not called.
  EXPECT_EQ(parser.log, (std::vector<std::string>{"open a", "text t", "close a"}));

  struct Refusing : RecordingParser {
    bool OnReset() override { return agree; }
    bool agree = false;
  } refusing;
  refusing.Begin();
  refusing.Parse("<a><b>");
  refusing.Reset();
  // With agree still false, Reset changes nothing and both open elements remain. Once OnReset
  // returns true, the depth falls to 0 and the state is back outside any tag.
  EXPECT_EQ(refusing.GetDepth(), 2u);
  refusing.agree = true;
  refusing.Reset();
  EXPECT_EQ(refusing.GetDepth(), 0u);
  EXPECT_EQ(refusing.GetState(), kelo::xmlsp::Parser::Outside);

  RecordingParser sequence;
  kelo::xmlsp::Parser::Options options;
  // The first option lets a second declaration and root follow a closed root, which is otherwise
  // error 9. The second lets Finish succeed although "b" is still open, and the document end is
  // reported all the same.
  options.RootsInSequence = true;
  options.SkipDocumentEndCheck = true;
  sequence.SetOptions(options);
  sequence.Begin();
  EXPECT_TRUE(sequence.Parse("<?xml version=\"1.0\"?><a></a><?xml version=\"1.0\"?><b>"));
  EXPECT_TRUE(sequence.Finish());
  EXPECT_EQ(sequence.log.back(), "end");

  struct Pausing : RecordingParser {
    bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
      RecordingParser::OnTagOpen(name, attributes);
      // The pause takes effect after the handler returns, so the open event of "p" is already
      // logged when Parse stops.
      if (name == "p") Pause();
      return true;
    }
  } paused;
  paused.Begin();
  EXPECT_FALSE(paused.Parse("<a><p>t</p></a>"));
  EXPECT_FALSE(paused.HasFailed());
  // Index 5 is the bracket that ends the tag of "p". Parse returned false without a failure, so
  // the caller goes on at 6 without Resume; starting at 5 again would read the bracket twice.
  EXPECT_EQ(paused.GetPosition(), 5u);
  EXPECT_TRUE(paused.Parse("<a><p>t</p></a>", 6));
  EXPECT_EQ(paused.log, (std::vector<std::string>{"open a", "open p", "text t", "close p", "close a"}));
}

}  // namespace
