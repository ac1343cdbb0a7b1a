/*
 * Tests both ends of the XML exchange without running an order: ReadOrder, which turns text into
 * requests, storages and properties or refuses it as a whole, and AnswerWriter, which builds the
 * answer step by step. A writer is used in a fixed order: begin a response or notification, set
 * its result if it has one, end it, then end the document. Only after that is the text complete
 * enough for the schema check.
 */
#include "frame/automation/xml_host/order_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/automation/xml_host/answer_writer.h"
#include "frame/automation/xml_host/tests/answer_check.h"

namespace kelo::automation {
namespace {

// The storages sit inside two more elements, so the deepest one is at level depth + 2, counting
// the root as 1.
std::string Nested(int depth) {
  std::string text = "<Pramix><Request>";
  for (int i = 0; i < depth; ++i) text += "<KeloStorage>";
  for (int i = 0; i < depth; ++i) text += "</KeloStorage>";
  return text + "</Request></Pramix>";
}

TEST(OrderReader, RefusesWhatIsNoCompleteOrderWithinTheBounds) {
  // The oversized text is kMaxOrderBytes blanks plus 17 bytes of tags, so it is just over the
  // bound. The zero byte is appended as a char because a string literal converted to std::string
  // would end there.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no root tag", "<Order><Request/></Order>"},
      {"a root with attributes", "<Pramix Version=\"1\"><Request/></Pramix>"},
      {"a document that breaks off", "<Pramix><Request Command=\"Verify\">"},
      {"a misnested end tag", "<Pramix><Request></KeloStorage></Request></Pramix>"},
      {"storages nested too deep", Nested(static_cast<int>(kMaxOrderDepth))},
      {"more than a megabyte", "<Pramix>" + std::string(kMaxOrderBytes, ' ') + "</Pramix>"},
      {"a control character XML forbids", std::string("<Pramix><Request Type=\"Ov") + '\0' + "erview\"/></Pramix>"},
      {"an escape character in a text", "<Pramix><Request Id=\"\x1B\"/></Pramix>"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ReadOrder(c.text).has_value()) << c.what;
  // Storages near the bound are still accepted, so the refusal above comes from the depth and not
  // from nesting as such.
  EXPECT_TRUE(ReadOrder(Nested(static_cast<int>(kMaxOrderDepth) - 4)).has_value());
}

TEST(OrderReader, KeepsRequestsStoragesAndPropertiesInTheirPlaces) {
  // The byte order mark, the declaration and the comment are skipped. The storage before the first
  // request and the property outside a storage are dropped without making the order unreadable.
  const auto order = ReadOrder(
      "\xEF\xBB\xBF<?xml version=\"1.0\"?><!-- a client's note --><Pramix>"
      "<KeloStorage Name=\"before any request\"/>"
      "<Request Id=\"1\" Command=\"Set\"><KeloStorage Class=\"a\"><Note><KeloStorage Class=\"b\">"
      "<KeloProperty Name=\"N\" Value=\"&#x20AC; &amp; &lt;\"/></KeloStorage></Note></KeloStorage>"
      "<KeloProperty Name=\"outside a storage\"/></Request>"
      "<Request Id=\"2\"/></Pramix>");
  ASSERT_TRUE(order.has_value());
  ASSERT_EQ(order->requests.size(), 2u);
  const OrderRequest& first = order->requests[0];
  EXPECT_EQ(AttributeOf(first.attributes, "Command"), "Set");
  ASSERT_EQ(first.storages.size(), 1u);
  ASSERT_EQ(first.storages[0].children.size(), 1u) << "an unknown element passes its children on";
  const OrderStorage& inner = first.storages[0].children[0];
  EXPECT_EQ(AttributeOf(inner.attributes, "Class"), "b");
  ASSERT_EQ(inner.properties.size(), 1u);
  EXPECT_EQ(AttributeOf(inner.properties[0], "Value"), "\xE2\x82\xAC & <");
  EXPECT_TRUE(first.storages[0].properties.empty());
  EXPECT_EQ(AttributeOf(order->requests[1].attributes, "Id"), "2");
}

TEST(AnswerWriter, AWrongPasswordVerifyAnswersTheFailureCodeInBothForms) {
  AnswerWriter answer;
  // The empty second argument is the type, and the expected answer has no Type attribute for it.
  answer.BeginResponse("7", "", "Verify");
  answer.SetResult(E_FAIL);
  answer.EndResponse();
  answer.EndDocument();
  EXPECT_EQ(answer.Text(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Pramix>\n"
            "<Response Id=\"7\" Command=\"Verify\">\n"
            "<Result HRESULT=\"2147500037\">" + ResultText(E_FAIL) + " (0x80004005)</Result>\n"
            "</Response>\n"
            "</Pramix>\n");
  EXPECT_TRUE(testing::PassesSchema(answer.Text()));
}

TEST(AnswerWriter, EscapesEveryValueAndKeepsUtf8) {
  AnswerWriter answer;
  answer.BeginResponse("\"<&'>", "M\xC3\xBCller\n", "Get");
  answer.WriteStorageReference("{X}", "/records/\xE2\x82\xAC 1.vsf");
  answer.SetResult(static_cast<HRESULT>(0x80070002));
  answer.EndResponse();
  answer.EndDocument();
  const std::string& text = answer.Text();
  // The line break is written as &#xa; because an XML parser would turn a raw one in an attribute
  // into a space. Bytes of UTF-8 letters pass unchanged.
  EXPECT_NE(text.find("<Response Id=\"&quot;&lt;&amp;&apos;&gt;\" Type=\"M\xC3\xBCller&#xa;\" Command=\"Get\">"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Name=\"/records/\xE2\x82\xAC 1.vsf\"/>"), std::string::npos) << text;
  EXPECT_NE(text.find("<Result HRESULT=\"2147942402\"/>\n"), std::string::npos) << "a code without a text";
  EXPECT_TRUE(testing::PassesSchema(text));
}

TEST(AnswerWriter, NotificationsCarryTheEventsNames) {
  const char* names[] = {"RecordStart",        "RecordEnd",         "PdfPreviewAvailable", "PdfClearingAvailable",
                         "ThumbnailAvailable", "RecordStateChanged", "PdfClearingFailed",  "PdfPreviewFailed",
                         "SetLoadRequest",     "ClearingRequest",   "EndSession",          ""};
  // The type is the index into names, from 0 to 11. The last name is empty, and the Type attribute
  // is still written.
  for (long type = 0; type <= 11; ++type) {
    AnswerWriter answer;
    answer.BeginNotification(type);
    answer.EndNotification();
    answer.EndDocument();
    EXPECT_NE(answer.Text().find(std::string("<Notification Type=\"") + names[type] + "\">"), std::string::npos)
        << type;
    EXPECT_TRUE(testing::PassesSchema(answer.Text())) << type;
  }
}

}  // namespace
}  // namespace kelo::automation
