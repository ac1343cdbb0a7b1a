/*
 * Decides whether a web service reply is accepted and turns its data into a ChargeTreeItem.
 * ParseReply tests for login and request errors on the raw body, parses the JSON, checks the state
 * and then branches on the request's prefix into charge or instrument. All lookups go through
 * helpers that accept null, so a missing field ends as an empty text or an empty optional and each
 * branch tests only the fields it needs. The finished item goes either to last_record_ or to the
 * tree.
 */
#include "programs/keloassign/documents/web_reply.h"

#include <cstring>
#include <vector>

#include "parsers/json/json_tree.h"

namespace kelo::assign {
namespace {

namespace json = kelo::parsers::json;
using json::JsonNode;

constexpr int kHttpForbidden = 403;
constexpr std::string_view kForbiddenWord = "403 FORBIDDEN";
constexpr std::string_view kInvalidRequestWord = "invalid request";
// The two charge prefixes take the same branch in ParseReply; a number other than these three is
// reported as an unknown barcode.
constexpr long long kChargePrefix = 1;
constexpr long long kOtherChargePrefix = 67;
constexpr long long kInstrumentPrefix = 73;

// A member of an object that is there and not null.
const JsonNode* Member(const JsonNode* node, const char* name) {
  // Null or a non-object gives null again, so calls can be nested, as in Member(Member(request,
  // "instr_name"), "name"), without a test in between.
  if (node == nullptr || node->type != json::JSON_OBJECT) return nullptr;
  // The first member of that name decides. If it is null the result is null, even when the same
  // name follows again with a value.
  for (const JsonNode* child = node->first_child; child != nullptr; child = child->next)
    if (child->name != nullptr && std::strcmp(child->name, name) == 0)
      return child->type == json::JSON_NULL ? nullptr : child;
  return nullptr;
}

// Integers become decimal text, so a state of 400 and one of "400" compare equal. Any other type
// gives an empty text; a JSON true for "assignable" therefore does not count as "yes".
std::string Text(const JsonNode* node) {
  if (node == nullptr) return {};
  if (node->type == json::JSON_STRING) return std::string(node->text, node->text_length);
  if (node->type == json::JSON_INT) return std::to_string(node->integer);
  return {};
}

// Takes JSON integers only: a prefix sent as the string "67" has no number and ends as an unknown
// barcode.
std::optional<long long> Number(const JsonNode* node) {
  if (node != nullptr && node->type == json::JSON_INT) return node->integer;
  return std::nullopt;
}

// [2, 5] gives 2; an empty array, a missing one or a first element that is not an integer gives no
// value.
std::optional<long long> FirstNumber(const JsonNode* array) {
  if (array == nullptr || array->type != json::JSON_ARRAY) return std::nullopt;
  return Number(array->first_child);
}

// Strips the front only, which is enough because the result is used for prefix comparisons.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n'))
    text.remove_prefix(1);
  return text;
}

// substr cuts at the end of the text, so a text shorter than the word compares unequal and nothing
// is read past its end.
bool StartsWith(std::string_view text, std::string_view word) { return text.substr(0, word.size()) == word; }

// The answer's fields by the paths the client reads.
struct ReplyFields {
  // These pointers refer to nodes of the parsed reply and must not outlive the ParseReply call
  // that made them.
  const JsonNode* request = nullptr;
  const JsonNode* recording = nullptr;
  const JsonNode* assignable = nullptr;
  std::optional<long long> prefix;
  std::optional<long long> used_state;
  std::optional<long long> reason_state;
};

ReplyFields FieldsOf(const JsonNode* data) {
  ReplyFields fields;
  fields.request = Member(data, "request");
  fields.recording = Member(data, "recording");
  fields.assignable = Member(data, "assignable");
  // Looks inside fields.request, so that field has to be set first.
  fields.prefix = Number(Member(fields.request, "prefix"));
  fields.used_state = FirstNumber(Member(data, "used_state"));
  fields.reason_state = FirstNumber(Member(data, "reason_state"));
  return fields;
}

TreeItemData RecordOf(const JsonNode* data, const ReplyFields& fields, const std::string& scanned_code) {
  TreeItemData record;
  record.id = scanned_code;
  record.number_or_counter = Text(Member(fields.request, "recording_baseid"));
  record.load_id = Text(Member(fields.request, "instrload"));
  record.program = Text(Member(fields.recording, "program"));
  const JsonNode* device = Member(data, "device");
  record.device = Text(Member(device, "name"));
  record.device_serial = Text(Member(device, "serial"));
  record.instrument_id = Text(Member(fields.request, "instr_baseid"));
  record.instrument_name = Text(Member(Member(fields.request, "instr_name"), "name"));
  const std::string end = Text(Member(fields.recording, "end"));
  // Without a blank, find returns npos and the whole text is kept; an empty end gives an empty
  // date.
  record.date = end.substr(0, end.find(' '));
  return record;
}

std::string RefusedInstrumentText(const ReplyFields& fields) {
  if (!fields.used_state) return "Assignment error";
  switch (*fields.used_state) {
    case 0:
      return "Error: instruments have expired!";
    case 1:
      return "Error: instruments have already been assigned!";
    case 2:
      // Used state 2 with reason 3 gives "Error: Instruments are contaminated"; without a reason
      // only "Error: " remains.
      return "Error: " + (fields.reason_state ? InstrumentStateText(*fields.reason_state) : std::string());
    default:
      return "Assignment error";
  }
}

}  // namespace

std::string InstrumentStateText(long long state) {
  static const char* const kTexts[] = {"not used",
                                       "already assigned",
                                       "Instruments manually set expired",
                                       "Instruments are contaminated",
                                       "Instruments are serviced inhouse",
                                       "Instruments are serviced extern"};
  // The number comes straight from the reply, so it is checked against both ends, 0 to 5, before
  // it serves as an index.
  if (state < 0 || state >= static_cast<long long>(std::size(kTexts))) return "Index out of bounds";
  return kTexts[state];
}

// A false result carries an error text when it comes from Fail, the reader's message when the JSON
// is broken, and no text at all when a needed member is missing.
bool WebReplyHandler::ParseReply(int http_status, std::string_view reply, const std::string& scanned_code, ReplyUse use,
                                 ChargeTreeSink* tree) {
  // Both texts are cleared, because LastError prefers error_text_ and an old one would hide the
  // reader's new message.
  error_text_.clear();
  reader_message_.clear();
  // Reset before any check, so a failed single-record reply leaves no old record behind. Other
  // uses keep the record, so a CheckReply in between does not lose it.
  if (use == ReplyUse::kSingleRecord) last_record_.reset();
  const std::string_view body = Trimmed(reply);
  // Tested before parsing: these bodies are plain text, not JSON, and would otherwise show a
  // parser message.
  if (http_status == kHttpForbidden || StartsWith(body, kForbiddenWord))
    return Fail("Error 403: Wrong Password or Username");
  if (StartsWith(body, kInvalidRequestWord)) return Fail("Error: invalid request");

  // The tree reader unescapes in place and needs the terminating zero.
  std::vector<char> text(reply.begin(), reply.end());
  text.push_back('\0');
  json::JsonBlockAllocator nodes;
  JsonNode* root = nullptr;
  json::JsonTreeError error;
  // A parse can succeed without a root node; error.description may then be null, which is what
  // "empty reply" covers.
  if (!json::ParseJsonTree(text.data(), nodes, &root, &error, CP_UTF8) || root == nullptr) {
    reader_message_ = std::string(error.description != nullptr ? error.description : "empty reply") + " (line " +
                      std::to_string(error.line) + ")";
    return false;
  }
  const JsonNode* result = Member(root, "result");
  const JsonNode* state = Member(result, "state");
  if (state == nullptr) return false;
  // 400 is the only state value refused here; any other goes on to the next checks.
  if (Text(state) == "400") return Fail("Error: wrong charge number, charge number not found!");
  // Returns before the data is looked up, so replies to load-use and delete requests need no data
  // member.
  if (use == ReplyUse::kStateOnly) return true;
  const JsonNode* data = Member(result, "data");
  if (data == nullptr) return false;
  const ReplyFields fields = FieldsOf(data);

  ChargeTreeItem item;
  item.image = TreeImage::kCharge;
  item.data = RecordOf(data, fields, scanned_code);
  bool has_column1 = false;
  // A missing prefix is an empty optional, which equals no constant, so it falls through to the
  // unknown barcode branch.
  if (fields.prefix == kChargePrefix || fields.prefix == kOtherChargePrefix) {
    if (fields.assignable == nullptr) return false;
    if (Text(fields.assignable) != "yes") return Fail("Error: instruments have expired!");
    if (fields.recording == nullptr) return false;
    item.data.type_or_template = "0";
    item.column1_image = TreeImage::kNative;
    has_column1 = Member(fields.recording, "program") != nullptr;
    item.column1 = item.data.program;
    item.text = item.data.number_or_counter;
  } else if (fields.prefix == kInstrumentPrefix) {
    if (fields.assignable == nullptr) return false;
    if (Text(fields.assignable) != "yes") return Fail(RefusedInstrumentText(fields));
    const JsonNode* name = Member(fields.request, "instr_name");
    if (name == nullptr) return false;
    has_column1 = Member(name, "name") != nullptr;
    item.column1 = item.data.instrument_name;
    const JsonNode* content = Member(name, "content");
    // A missing content starts the loop at null and gives no children. A member without a name
    // still becomes a child, with empty text.
    for (const JsonNode* member = content == nullptr ? nullptr : content->first_child; member != nullptr;
         member = member->next)
      item.children.push_back({Text(Member(member, "name")), {}, TreeImage::kInstrument, std::nullopt, {}, {}});
    // Type "1" is an instrument without content and "2" one with content; the charge branch uses
    // "0".
    item.data.type_or_template = item.children.empty() ? "1" : "2";
    item.column1_image = item.children.empty() ? TreeImage::kChargeAlone : TreeImage::kWithChildren;
    item.text = scanned_code;
  } else {
    return Fail("Unknown barcode format");
  }
  // Such a reply is accepted but leaves no item, so a true result does not promise a last record
  // or a new tree entry.
  if (Member(fields.request, "recording_baseid") == nullptr || !has_column1) return true;
  if (use == ReplyUse::kSingleRecord) {
    last_record_ = std::move(item);
  } else if (tree != nullptr) {
    tree->AddCharge(std::move(item));
  }
  return true;
}

}  // namespace kelo::assign
