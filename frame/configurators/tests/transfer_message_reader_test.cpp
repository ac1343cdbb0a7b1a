// The message of received release data, read from documents as another
// installation might send them, well-formed, malformed or hostile.
#include "frame/configurators/transfer_message_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "platform/corelib/xml/xml_source.h"
#include "platform/corelib/xml/xml_stream_parser.h"
#include "frame/configurators/xml_parser_message.h"

using kelo::corelib::CXmlSource;
using kelo::corelib::CXmlSourceString;

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Class ids are matched as exact text: the same message id in lower case gives no message in a
// case below, so keep these constants in upper case.
const std::string kFacility = "{AD1158B5-6964-4774-8414-AD3065F22021}";
const std::string kMessage = "{866EE280-46DE-47C6-B691-7F919BE33904}";
const std::string kOther = "{1A2B3C4D-0000-4000-8000-000000000001}";

// Both builders paste their arguments in unescaped, so a caller passes text that is already valid
// inside an attribute, or deliberately broken text for the malformed cases.
std::string Storage(const std::string& classId, const std::string& inside) {
  return "<KeloStorage Class=\"" + classId + "\">" + inside + "</KeloStorage>";
}

std::string Property(const std::string& id, const std::string& value) {
  return "<KeloProperty Id=\"" + id + "\" Value=\"" + value + "\"/>";
}

// Property 4 of a kMessage storage is what the reader takes as the message; the same property in a
// kFacility or kOther storage is not.
std::string MessageOf(const std::string& text) { return Storage(kMessage, Property("4", text)); }

// Property 1 gives the facility content that must not be taken for a message, so even the case
// with nothing inside has a property to pass over.
std::string InFacility(const std::string& inside) { return Storage(kFacility, Property("1", "site") + inside); }

// Wraps from the inside out, so 0 levels return `inside` unchanged and 2 levels give two kOther
// storages around it. InFacility adds one level of its own: kMaxDepth - 1 levels here reach the
// parser's bound exactly, and kMaxDepth levels pass it by one.
std::string Nested(std::size_t levels, const std::string& inside) {
  std::string document = inside;
  for (std::size_t level = 0; level < levels; ++level) document = Storage(kOther, document);
  return document;
}

std::optional<CString> Read(const std::string& document) {
  return CTransferMessageReader::Read(
      std::span<const BYTE>(reinterpret_cast<const BYTE*>(document.data()), document.size()));
}

// The quotes keep an empty message apart from a missing one: the first shows as a pair of quotes,
// the second as the words no message. Comparing these strings also makes a failed case readable.
std::string Shown(const std::optional<CString>& message) {
  return message ? "\"" + std::string(message->str()) + "\"" : "no message";
}

// The id cases fix how property ids are read: as a number with leading blanks, a sign and a tail
// allowed, so " +4x" counts as 4. The number must not be cut to 32 bits, since 4294967300 is 2^32
// + 4 and would then pass for 4. The malformed cases expect no message even where a complete one
// stands before the error.
TEST(TransferMessageReaderTest, FindsTheMessageOfTheSiteOnly) {
  const std::optional<CString> none;
  struct Case {
    const char* what;
    std::string document;
    std::optional<CString> message;
  } cases[] = {
      {"message in the facility", InFacility(MessageOf("Hello")), CString("Hello")},
      {"message as the root", MessageOf("Hello"), CString("Hello")},
      {"declaration and text before the marker",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\nnoise <other/> " + InFacility(MessageOf("Hi")), CString("Hi")},
      {"id 04", InFacility(Storage(kMessage, Property("04", "zero"))), CString("zero")},
      {"id with blanks, sign and a tail", InFacility(Storage(kMessage, Property(" +4x", "tail"))), CString("tail")},
      {"id 40", InFacility(Storage(kMessage, Property("40", "x"))), none},
      {"id -4", InFacility(Storage(kMessage, Property("-4", "x"))), none},
      {"id wrapping round to 4 in 32 bits", InFacility(Storage(kMessage, Property("4294967300", "x"))), none},
      {"empty id", InFacility(Storage(kMessage, Property("", "x"))), none},
      {"id 4 of the facility itself", Storage(kFacility, Property("4", "facility")), none},
      {"message below a storage of another class", InFacility(Storage(kOther, MessageOf("hidden"))), none},
      {"root of another class", Storage(kOther, MessageOf("hidden")), none},
      {"class in lower case", InFacility(Storage("{866ee280-46de-47c6-b691-7f919be33904}", Property("4", "x"))),
       none},
      {"property name in another case",
       InFacility(Storage(kMessage, "<keloproperty Id=\"4\" Value=\"x\"/>")), none},
      {"two messages: the last wins", InFacility(MessageOf("first") + MessageOf("second")), CString("second")},
      {"the last in document order wins",
       InFacility(Storage(kMessage, MessageOf("inner") + Property("4", "outer"))), CString("outer")},
      {"an empty message is a message", InFacility(MessageOf("")), CString("")},
      {"without a value", InFacility(Storage(kMessage, "<KeloProperty Id=\"4\"/>")), CString("")},
      {"references and UTF-8 in the text", InFacility(MessageOf("a&amp;b&lt;Gr\xC3\xBC\xC3\x9F" "e")),
       CString("a&b<Gr\xFC\xDF" "e")},
      {"facility without a message", InFacility(""), none},
      {"no marker", "<Kelostorage Class=\"" + kFacility + "\"/>", none},
      {"empty document", "", none},
      {"ends after the message, root unclosed", "<KeloStorage Class=\"" + kFacility + "\">" + MessageOf("x"), none},
      {"mismatched end tag", "<KeloStorage Class=\"" + kMessage + "\">" + Property("4", "x") + "</KeloStore>", none},
      {"broken attribute", InFacility(Storage(kMessage, "<KeloProperty Id=\"4\" Value=\"x/>")), none},
      {"not UTF-8", InFacility(MessageOf("Gr\xFC\xDF" "e")), none},
      // What stands before the marker is never read, a declaration included;
      // the bytes from the marker on must be UTF-8 all the same.
      {"another encoding declared before the marker",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + InFacility(MessageOf("x")), CString("x")},
      {"another encoding declared, bytes not UTF-8",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + InFacility(MessageOf("\xE4")), none},
      {"nested up to the bound", InFacility(Nested(kelo::xmlsp::Parser::kMaxDepth - 1, "") + MessageOf("deep ok")),
       CString("deep ok")},
      {"nested past the bound", InFacility(Nested(kelo::xmlsp::Parser::kMaxDepth, "") + MessageOf("x")), none},
  };
  // EXPECT lets the loop go on after a failure, so one run reports every failing case, each under
  // its label.
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(Read(c.document)), Shown(c.message)) << c.what;
  }
}

TEST(TransferMessageReaderTest, RefusesADocumentPastTheSizeBound) {
  const std::string document = InFacility(MessageOf("Hello"));
  // The padding below subtracts the document's size from this bound without a check, so the
  // document has to stay smaller than the bound or the unsigned difference wraps.
  const std::size_t bound = CXmlParserMessage::kMaxDocumentBytes;
  // Blanks before the marker count for the size, not for the document.
  const std::string atBound = std::string(bound - document.size(), ' ') + document;
  // One byte over the bound, with the same document at its end, so size alone can explain the
  // different answer.
  const std::string pastBound = " " + atBound;
  EXPECT_EQ(Shown(Read(atBound)), "\"Hello\"");
  EXPECT_EQ(Shown(Read(pastBound)), "no message");

  // The parser refuses it on its own, from any source.
  CManagedObjectPtr<CXmlParserMessage> parser = MakeManaged<CXmlParserMessage>();
  // The text is plain ASCII, so its length as a string equals its length in bytes and the same
  // bound is met from this kind of source.
  CManagedObjectPtr<CXmlSource> past = MakeManaged<CXmlSourceString>(CString(pastBound));
  EXPECT_FALSE(parser->Parse(past));
  CManagedObjectPtr<CXmlSource> at = MakeManaged<CXmlSourceString>(CString(atBound));
  // The same parser object is used again on purpose: a refused document must not keep it from
  // parsing the next one.
  EXPECT_TRUE(parser->Parse(at));
  EXPECT_NE(parser->GetRoot(), nullptr);
}

}  // namespace

}  // namespace kelo::configurators
