/*
 * Checks the Base64 encoder and the helpers that pick values out of JSON and XML text or escape
 * text for XML. The readers work on a range given by two pointers and return a copy, or an empty
 * string when nothing is found. Much of the test data holds decoys: text inside strings, comments
 * or attributes that looks like the key or element wanted.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/corelib/text/base64.h"
#include "protocols/http/frame_http_json.h"
#include "protocols/http/frame_http_xml.h"
#include "protocols/http/text_escape.h"

namespace {

using kelo::corelib::CBase64;
using kelo::http::CFrameHttpJson;
using kelo::http::CFrameHttpXml;

// With last set, the final match counts instead of the first.
std::string Json(const std::string& text, const std::string& key, bool last = false) {
  return CFrameHttpJson::GetValueAfter(text.data(), text.data() + text.size(), key, last);
}

TEST(Base64, EncodesWithPadding) {
  // One leftover byte gives two padding signs, two give one. The last pair has bytes above 127,
  // which a signed char must not distort.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [in, out] : cases) EXPECT_EQ(CBase64::Encode(in.data(), in.size()), out);
}

TEST(JsonValue, ReadsNumbersTextsAndNestedValues) {
  std::string body = R"({"CycleNo": 42, "Name" : " Steri, A \"1\" ", "list":[1,{"x":2}], "ok":true})";
  EXPECT_EQ(Json(body, "cycleno"), "42");
  EXPECT_EQ(Json(body, "Name"), " Steri, A \"1\" ");
  EXPECT_EQ(Json(body, "list"), "[1,{\"x\":2}]");
  EXPECT_EQ(Json(body, "x"), "2");
  EXPECT_EQ(Json(body, "ok"), "true");
  EXPECT_EQ(Json(body, "missing"), "");
  const char* position = nullptr;
  // The text ends right after the 4, which could be the start of 42, so no value is returned and
  // the position stays null.
  std::string cut = R"({"CycleNo": 4)";
  EXPECT_EQ(CFrameHttpJson::GetValue(cut.data(), cut.data() + cut.size(), "CycleNo", &position), "");
  EXPECT_EQ(position, nullptr);
  EXPECT_EQ(CFrameHttpJson::GetValue(body.data(), body.data() + body.size(), "CycleNo", &position), "42");
  ASSERT_NE(position, nullptr);
  // The position points just behind the value, at the comma.
  EXPECT_EQ(*position, ',');
}

TEST(JsonValue, ADeviceTextCannotPassForAKey) {
  // The escaped quotes belong to the Message string, so the SessionId and Status in it are not
  // keys, nor is the CycleNo in Note.
  std::string body =
      R"({"Message":"\"SessionId\":\"evil\", \"Status\":\"OK\"","Note":"CycleNo: 99","SessionId":"good","CycleNo":7,)"
      R"("Status":"Running"})";
  EXPECT_EQ(Json(body, "SessionId"), "good");
  EXPECT_EQ(Json(body, "CycleNo"), "7");
  EXPECT_EQ(Json(body, "Status"), "Running");
  std::string only_in_text = R"({"Message":"\"SessionId\":\"evil\""})";
  EXPECT_EQ(Json(only_in_text, "SessionId"), "");
  std::string twice = R"([{"Id":1},{"Id":2},{"Id":3}])";
  EXPECT_EQ(Json(twice, "Id", false), "1");
  EXPECT_EQ(Json(twice, "Id", true), "3");
}

TEST(XmlHelpers, EscapeEveryDeviceTextAsCharacterData) {
  // Control characters XML does not allow become "?", while tab, line feed, carriage return and
  // UTF-8 bytes pass. The length 10 keeps the zero byte and the x after it.
  const std::pair<std::string, std::string> cases[] = {
      {"a&b<c>d", "a&amp;b&lt;c&gt;d"},
      {"\"O'Neil\"", "&quot;O&apos;Neil&quot;"},
      {"tab\tline\ncr\r", "tab\tline\ncr\r"},
      {std::string("bell\x07nul\0x", 10), "bell?nul?x"},
      {"M\xC3\xBCller", "M\xC3\xBCller"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(kelo::http::EscapeXml(text), escaped) << text;
}

TEST(XmlHelpers, FollowTheMarkup) {
  // The decoys for Status are a comment, a CDATA section, the longer name StatusText and the
  // quoted text in the note attribute.
  std::string page =
      "<?xml version=\"1.0\"?><!-- <Status>fake</Status> --><root><Note><![CDATA[<Status>cdata</Status>]]></Note>"
      "<StatusText>no</StatusText><status>Ready</status><Cycle no=\"12\" note='Status=\"x\"' Status=\"done\"/>"
      "<Cycle><Cycle>in</Cycle></Cycle></root>";
  const char* begin = page.data();
  const char* end = begin + page.size();
  EXPECT_EQ(CFrameHttpXml::GetElementText(begin, end, "Status"), "Ready");
  EXPECT_EQ(CFrameHttpXml::GetElementText(begin, end, "Missing"), "");
  const char *b = begin, *e = end;
  ASSERT_TRUE(CFrameHttpXml::NarrowToStartTag(&b, &e, "cycle"));
  EXPECT_EQ(CFrameHttpXml::GetAttribute(b, e, "no"), "12");
  EXPECT_EQ(CFrameHttpXml::GetAttribute(b, e, "Status"), "done");
  EXPECT_EQ(CFrameHttpXml::GetAttribute(b, e, "note"), "Status=\"x\"");
  // Narrowing moved both pointers, so the search for another element has to start from the whole
  // page again.
  b = begin;
  e = end;
  ASSERT_TRUE(CFrameHttpXml::NarrowToElement(&b, &e, "root"));
  // What remains is the content of root without its own tags.
  EXPECT_EQ(std::string(b, e).substr(0, 6), "<Note>");
  const char *nb = b, *ne = e;
  std::string nested = "<Cycle><Cycle>in</Cycle></Cycle>";
  // The inner end tag closes the inner element, so the outer text keeps both inner tags.
  EXPECT_EQ(CFrameHttpXml::GetElementText(nested.data(), nested.data() + nested.size(), "Cycle"), "<Cycle>in</Cycle>");
  EXPECT_FALSE(CFrameHttpXml::NarrowToElement(&nb, &ne, "Absent"));
  // A failed search leaves the caller's range as it was.
  EXPECT_EQ(nb, b);
}

}  // namespace
