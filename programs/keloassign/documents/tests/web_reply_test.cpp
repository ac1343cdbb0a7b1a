/*
 * Passes literal JSON replies and HTTP statuses to WebReplyHandler and checks the return value,
 * the error text and where an accepted item went, into the tree or the last record. The replies
 * share one envelope and differ only in the fields a case is about. Where one handler serves
 * several calls, the test shows what a new reply clears and what it keeps.
 */
#include "programs/keloassign/documents/web_reply.h"

#include <gtest/gtest.h>

namespace kelo::assign {
namespace {

// Collects the items the handler adds. HasCharge can always answer false, since ParseReply adds
// without asking it.
class ListedTree : public ChargeTreeSink {
 public:
  bool HasCharge(const std::string&) const override { return false; }
  void AddCharge(ChargeTreeItem item) override { items.push_back(std::move(item)); }

  std::vector<ChargeTreeItem> items;
};

// Puts `state` in as raw JSON, so a caller chooses between the string "\"400\"" and the number
// 400. `data` is the list of members without its braces and may be empty.
std::string Reply(const std::string& state, const std::string& data) {
  return "{\"result\": {\"state\": " + state + ", \"data\": {" + data + "}}}";
}

const std::string kCharge =
    "\"request\": {\"prefix\": 67, \"recording_baseid\": \"R77\", \"instrload\": \"L5\"},"
    "\"recording\": {\"program\": \"134 \\u00b0C\", \"end\": \"2026-12-01 10:11:12\"},"
    "\"device\": {\"name\": \"Steri\", \"serial\": \"S9\"}, \"assignable\": \"yes\"";

TEST(WebReplyTest, RefusedAnswersAndTheirTexts) {
  // Each reply fails at a different check. "forbidden status" carries a body that would be
  // accepted, so the status alone must decide. "expired charge" has no recording either, which
  // shows that assignable is tested first. An empty error means a refusal without any text.
  const struct {
    const char* what;
    int status;
    std::string reply;
    const char* error;
  } cases[] = {
      {"not found", 200, Reply("\"400\"", kCharge), "Error: wrong charge number, charge number not found!"},
      {"already assigned", 200,
       Reply("\"200\"", "\"request\": {\"prefix\": 73}, \"assignable\": \"no\", \"used_state\": [1]"),
       "Error: instruments have already been assigned!"},
      {"contaminated", 200,
       Reply("\"200\"",
             "\"request\": {\"prefix\": 73}, \"assignable\": \"no\", \"used_state\": [2], \"reason_state\": [3]"),
       "Error: Instruments are contaminated"},
      {"expired charge", 200, Reply("\"200\"", "\"request\": {\"prefix\": 1}, \"assignable\": \"no\""),
       "Error: instruments have expired!"},
      {"charge without recording", 200, Reply("\"200\"", "\"request\": {\"prefix\": 67}, \"assignable\": \"yes\""), ""},
      {"prefix 5", 200, Reply("\"200\"", "\"request\": {\"prefix\": 5}, \"assignable\": \"yes\""),
       "Unknown barcode format"},
      {"no request", 200, Reply("\"200\"", "\"assignable\": \"yes\""), "Unknown barcode format"},
      {"forbidden status", 403, Reply("\"200\"", kCharge), "Error 403: Wrong Password or Username"},
      {"forbidden body", 200, "403 FORBIDDEN\r\n", "Error 403: Wrong Password or Username"},
      {"invalid request", 400, "invalid request", "Error: invalid request"},
      {"no state", 200, "{\"result\": {}}", ""},
  };
  for (const auto& c : cases) {
    // A new handler and tree per case, so no text or item carries over from the case before.
    WebReplyHandler handler;
    ListedTree tree;
    EXPECT_FALSE(handler.ParseReply(c.status, c.reply, "SCAN", ReplyUse::kTreeItem, &tree)) << c.what;
    EXPECT_EQ(handler.LastError(), c.error) << c.what;
    EXPECT_TRUE(tree.items.empty()) << c.what;
  }
  EXPECT_EQ(InstrumentStateText(0), "not used");
  // There are six texts, numbered 0 to 5, so 6 is the first number out of range.
  EXPECT_EQ(InstrumentStateText(6), "Index out of bounds");
}

TEST(WebReplyTest, AcceptedChargesAndInstrumentsBecomeTreeItemsOrTheRecord) {
  WebReplyHandler handler;
  ListedTree tree;
  ASSERT_TRUE(handler.ParseReply(200, Reply("\"200\"", kCharge), "SCAN", ReplyUse::kTreeItem, &tree));
  ASSERT_EQ(tree.items.size(), 1u);
  // A charge shows its recording_baseid as text, whereas the instrument further down shows the
  // scanned code.
  EXPECT_EQ(tree.items[0].text, "R77");
  EXPECT_EQ(tree.items[0].column1,
            "134 \xC2\xB0"
            "C");
  EXPECT_EQ(tree.items[0].column1_image, TreeImage::kNative);
  // Only the part of "2026-12-01 10:11:12" before the blank is kept.
  EXPECT_EQ(tree.items[0].data.date, "2026-12-01");
  EXPECT_EQ(tree.items[0].data.device_serial, "S9");
  EXPECT_EQ(tree.items[0].data.type_or_template, "0");

  // "403 FORBIDDEN" inside a string is a name like any other.
  const std::string instrument =
      Reply("200",
            "\"request\": {\"prefix\": 73, \"recording_baseid\": \"R1\", \"instr_baseid\": \"I4\","
            "\"instr_name\": {\"name\": \"403 FORBIDDEN tray\", \"content\": {\"a\": {\"name\": \"Clamp\"},"
            "\"b\": {\"name\": \"Scissors\"}, \"c\": {\"name\": \"Probe\"}}}}, \"assignable\": \"yes\"");
  // This reply sends its state as the number 200, not as a string; both forms are accepted.
  ASSERT_TRUE(handler.ParseReply(200, instrument, "SCAN", ReplyUse::kTreeItem, &tree)) << handler.LastError();
  ASSERT_EQ(tree.items.size(), 2u);
  const ChargeTreeItem& tray = tree.items[1];
  EXPECT_EQ(tray.text, "SCAN");
  EXPECT_EQ(tray.column1, "403 FORBIDDEN tray");
  EXPECT_EQ(tray.column1_image, TreeImage::kWithChildren);
  // "2" stands for an instrument with content; the charge above got "0".
  EXPECT_EQ(tray.data.type_or_template, "2");
  ASSERT_EQ(tray.children.size(), 3u);
  // Children keep the order of the document and take their text from "name"; the keys a, b and c
  // are not used.
  EXPECT_EQ(tray.children[2].text, "Probe");
  EXPECT_EQ(tray.children[2].image, TreeImage::kInstrument);

  ASSERT_TRUE(handler.ParseReply(200, Reply("\"200\"", kCharge), "SCAN", ReplyUse::kSingleRecord, &tree));
  ASSERT_TRUE(handler.last_record());
  EXPECT_EQ(handler.last_record()->data.load_id, "L5");
  // The tree was passed along but must not grow, because a single record goes to last_record only.
  EXPECT_EQ(tree.items.size(), 2u);
  // Empty data is enough here, since a state-only check ends before the data is looked at.
  EXPECT_TRUE(handler.CheckReply(200, Reply("\"200\"", "")));
}

TEST(WebReplyTest, ALaterFailureShowsItsOwnMessageOnly) {
  WebReplyHandler handler;
  // Three failures on one handler: first one with an error text, then broken JSON, which must show
  // the reader's message instead, then a reply without a state, which must show nothing.
  EXPECT_FALSE(handler.CheckReply(200, Reply("\"400\"", "")));
  EXPECT_FALSE(handler.CheckReply(200, "{\"result\": "));
  EXPECT_NE(handler.LastError(), "");
  EXPECT_EQ(handler.LastError().find("charge number"), std::string::npos);
  EXPECT_FALSE(handler.CheckReply(200, "{\"result\": {}}"));
  EXPECT_EQ(handler.LastError(), "");
}

}  // namespace
}  // namespace kelo::assign
