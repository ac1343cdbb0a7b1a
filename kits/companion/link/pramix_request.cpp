/*
 * Turns a request kind and a subject into an XML document and the id that marks its reply. A table
 * row gives the kind's template and fixed values; Build wraps the template in the shared head and
 * tail, fills in the row's values and the subject, and finishes with an id numbered from the
 * sender's counter. What the row leaves open, such as credentials, command or user fields, the
 * caller fills in afterwards, since Build starts the text afresh. Values pass through
 * ReplacePlaceholder, which escapes them; only SetUserFieldMarkup and ReplaceGuidPlaceholder put
 * text in raw.
 */
#include "kits/companion/link/pramix_request.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <utility>

#include "kits/companion/jobs/job_document.h"

namespace kelo::controller::link {
namespace {

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n <Pramix>\n";
constexpr std::string_view kTail = " </Pramix>\n";

constexpr std::string_view kTemplateA =
    "   <Request Id=\"#REQ-ID#\" Type=\"#TYPE-SPEC#\">\n"
    "     <KeloStorage Class=\"#CLASS-GUID#\"/>\n"
    "   </Request>\n";
// The two fixed classes equal storage_class::kDeviceList and kDevice, so only the subject and the
// id remain to be filled in.
constexpr std::string_view kTemplateB =
    "   <Request Id=\"#REQ-ID#\" Type=\"Content\">\n"
    "     <KeloStorage Class=\"{677A97DA-AF03-4EAB-A596-CB4618F157EE}\">\n"
    "       <KeloStorage Class=\"{13A66127-23AF-4680-867E-3C06B57F0887}\" Name=\"#NAME#\">\n"
    "       </KeloStorage>\n"
    "     </KeloStorage>\n"
    "   </Request>\n";
constexpr std::string_view kTemplateC =
    "   <Request Id=\"#REQ-ID#\" Type=\"Content\">\n"
    "     <KeloStorage Class=\"#LIST-CLASS-GUID#\">\n"
    "   \t    <KeloStorage Class=\"#CLASS-GUID#\" Name=\"#NAME#\"/>\n"
    "     </KeloStorage>\n"
    "   </Request>\n";
constexpr std::string_view kTemplateD =
    "   <Request Id=\"#REQ-ID#\" Type=\"Content\">\n"
    "   \t    <KeloStorage Class=\"#CLASS-GUID#\" Name=\"#NAME#\"/>\n"
    "   </Request>\n";
// The password check's document closes one space deeper.
constexpr std::string_view kTemplateE =
    "   <Request Id=\"#REQ-ID#\" Command=\"#COMMAND#\" User=\"#USER#\" Password=\"#PASSWORD#\" />\n"
    " ";
constexpr std::string_view kTemplateF =
    "   <Request Id=\"#REQ-ID#\" Type=\"Content\">\n"
    "     <KeloStorage Class=\"{677A97DA-AF03-4EAB-A596-CB4618F157EE}\">\n"
    "       <KeloStorage Class=\"{13A66127-23AF-4680-867E-3C06B57F0887}\" Name=\"#NAME#\">\n"
    " \t\t<KeloStorage Class=\"#CLASS-GUID#\"/>\n"
    "       </KeloStorage>\n"
    "     </KeloStorage>\n"
    "   </Request>\n";
// The table row fills in class and subject; #COMMAND# and #ACTION# stay in the text until the
// caller replaces them.
constexpr std::string_view kTemplateG =
    " <Request Id=\"#REQ-ID#\" Command=\"#COMMAND#\" Action=\"#ACTION#\">\n"
    "   \t    <KeloStorage Class=\"#CLASS-GUID#\" Name=\"#NAME#\" />\n"
    "   </Request>\n";
// The subject names the outer record, the device level inside it has no name, and the class asked
// for is the innermost.
constexpr std::string_view kTemplateH =
    "   <Request Id=\"#REQ-ID#\" Type=\"Content\">\n"
    " <KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"#NAME#\">\n"
    "       <KeloStorage Class=\"{13A66127-23AF-4680-867E-3C06B57F0887}\">\n"
    "         <KeloStorage Class=\"#CLASS-GUID#\"/>\n"
    "       </KeloStorage>\n"
    "     </KeloStorage>\n"
    "   </Request>\n";
// Build fills in only #DATA-FILE# and the id. The command, the credentials, #PROC_OUTCOME#,
// #PROD_CLEARING# and #USERFIELD# are the caller's, and one left out stays in the text literally.
constexpr std::string_view kTemplateI =
    " <Request Id=\"#REQ-ID#\" Command=\"#COMMAND#\" User=\"#USER#\" Password=\"#PASSWORD#\">\n"
    " \t<KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" Name=\"#DATA-FILE#\">\n"
    "       <KeloStorage Class=\"{13A66127-23AF-4680-867E-3C06B57F0887}\">\n"
    "         <KeloStorage Class=\"{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}\">\n"
    "           <KeloProperty Id=\"4\" Origin=\"#PROC_OUTCOME#\" />\n"
    " \t\t  <KeloProperty Id=\"5\" Origin=\"#PROD_CLEARING#\" />\n"
    "         </KeloStorage>\n"
    "         <KeloStorage Class=\"{14CD5392-E791-4E60-A1A4-5A16D5C1F879}\">\n"
    " \t\t\t#USERFIELD#\n"
    "         </KeloStorage>\n"
    "       </KeloStorage>\n"
    "     </KeloStorage>\n"
    "   </Request>\n";

// An empty placeholder marks an unused slot, which Build skips.
struct Fill {
  std::string_view placeholder;
  std::string_view value;
};

// A kind's template, the placeholders it fills itself in their order, and
// where its subject goes (empty: the subject is only in the id).
struct KindTemplate {
  std::int32_t kind;
  std::string_view body;
  std::array<Fill, 2> fills;
  std::string_view name_placeholder;
  bool name_first = false;
};

constexpr std::string_view kType = "#TYPE-SPEC#";
constexpr std::string_view kClass = "#CLASS-GUID#";
// The leading "#" keeps kClass from matching inside this longer placeholder, so the two can be
// filled in either order.
constexpr std::string_view kListClass = "#LIST-CLASS-GUID#";
constexpr std::string_view kName = "#NAME#";

using Kind = PramixRequestKind;
constexpr std::int32_t K(Kind kind) { return static_cast<std::int32_t>(kind); }

// A kind without a row here gets an id but an empty text. One without a subject also has to meet
// the constructor's condition, or its sender must call Build itself, as for kVerify.
constexpr KindTemplate kTemplates[] = {
    {K(Kind::kDeviceList), kTemplateA, {{{kType, "Childs"}, {kClass, storage_class::kDeviceList}}}, {}},
    {K(Kind::kUserList), kTemplateA, {{{kType, "Childs"}, {kClass, storage_class::kUserList}}}, {}},
    {K(Kind::kGroupList), kTemplateA, {{{kType, "Childs"}, {kClass, storage_class::kGroupList}}}, {}},
    {K(Kind::kRecordList), kTemplateA, {{{kType, "Childs"}, {kClass, storage_class::kRecordList}}}, {}},
    {K(Kind::kDevice), kTemplateB, {}, kName},
    {K(Kind::kUser), kTemplateC, {{{kListClass, storage_class::kUserList}, {kClass, storage_class::kUser}}}, kName},
    {K(Kind::kGroup), kTemplateC, {{{kListClass, storage_class::kGroupList}, {kClass, storage_class::kGroup}}}, kName},
    {K(Kind::kRecord), kTemplateD, {{{kClass, storage_class::kRecord}, {}}}, kName},
    {K(Kind::kVerify), kTemplateE, {{{"#COMMAND#", "Verify"}, {}}}, {}},
    {K(Kind::kUserFields), kTemplateF, {{{kClass, storage_class::kUserFields}, {}}}, kName},
    {K(Kind::kGui), kTemplateG, {{{kClass, storage_class::kRecord}, {}}}, kName, true},
    {K(Kind::kCompany), kTemplateA, {{{kType, "Content"}, {kClass, storage_class::kCompany}}}, {}},
    {K(Kind::kDeviceInformation), kTemplateH, {{{kClass, storage_class::kDeviceInformation}, {}}}, kName},
    {K(Kind::kProcessData), kTemplateH, {{{kClass, storage_class::kProcessData}, {}}}, kName},
    {K(Kind::kClearing), kTemplateH, {{{kClass, storage_class::kClearing}, {}}}, kName},
    {K(Kind::kRelease), kTemplateI, {}, "#DATA-FILE#"},
};

const KindTemplate* FindTemplate(std::int32_t kind) {
  for (const KindTemplate& entry : kTemplates)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

std::string Document(const KindTemplate& entry) {
  std::string text(kHead);
  text += entry.body;
  text += kTail;
  return text;
}

// Stands in an id where a subject would. The time 14:07:09.042 ends the text as 140709042; the
// milliseconds come from the clock value because std::tm stops at seconds.
std::string LocalTimeMiddle(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[80];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d%03d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
  return text;
}

// Kind 3004 with subject "Test", id text "0000ABCD" and number 10 gives
// "[0BBC$(Test)$0000ABCD0000000A]". The number keeps two requests for the same subject apart, and
// the parentheses tell a subject from a time.
std::string MakeId(std::int32_t kind, std::string_view name, const std::string& id_text, std::int32_t number,
                   std::chrono::system_clock::time_point now) {
  char kind_text[16];
  std::snprintf(kind_text, sizeof kind_text, "%04X", static_cast<unsigned>(kind));
  char number_text[16];
  std::snprintf(number_text, sizeof number_text, "%08X", static_cast<unsigned>(number));
  const std::string middle = name.empty() ? LocalTimeMiddle(now) : "(" + std::string(name) + ")";
  return "[" + std::string(kind_text) + "$" + middle + "$" + id_text + number_text + "]";
}

// One pass: what is put in is never searched again.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  // The text searched for must not be empty: it would be found at the same place without end.
  std::string replaced;
  std::size_t from = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, from)) {
    replaced.append(text.substr(from, at - from));
    replaced += with;
    // Resumes behind the match in the source text, so replacing "#N#" by "#N#1" ends and gives
    // "#N#1" once per match.
    from = at + what.size();
  }
  replaced.append(text.substr(from));
  return replaced;
}

}  // namespace

// Applied as the request is sent, not in Build, so the stored text still holds the placeholder.
std::string ReplaceGuidPlaceholder(std::string_view text, std::string_view guid) {
  return ReplaceAll(text, kGuidPlaceholder, guid);
}

// The counter is held by reference and must outlive the request.
CPramixRequest::CPramixRequest(std::string id_text, std::int32_t& counter, std::int32_t kind,
                               std::chrono::system_clock::time_point now)
    : id_text_(std::move(id_text)), counter_(counter), kind_(kind) {
  // Covers the four list kinds, 2001 to 2004, and kCompany at 3099. For the others text and id
  // stay empty until Build is called.
  if (kind_ < 2100 || kind_ == K(Kind::kCompany)) Build({}, now);
}

// A second call discards everything filled in before, credentials included, and takes a new number
// and id.
void CPramixRequest::Build(std::string_view name, std::chrono::system_clock::time_point now) {
  text_.clear();
  if (const KindTemplate* entry = FindTemplate(kind_)) {
    text_ = Document(*entry);
    if (entry->name_first) ReplacePlaceholder(entry->name_placeholder, name);
    for (const Fill& fill : entry->fills)
      if (!fill.placeholder.empty()) ReplacePlaceholder(fill.placeholder, fill.value);
    if (!entry->name_first && !entry->name_placeholder.empty()) ReplacePlaceholder(entry->name_placeholder, name);
  }
  // The number is used up even when the kind has no template.
  const std::int32_t number = counter_++;
  id_ = MakeId(kind_, name, id_text_, number, now);
  // The id carries the raw subject, so the document gets it escaped while id_ keeps the form the
  // reply is compared with.
  ReplacePlaceholder("#REQ-ID#", id_);
}

// XML escaping runs before the "#" step; the other way round, the "&" of "&#35;" would itself be
// escaped. "A#1" ends up as "A&#35;1". A placeholder the text does not hold changes nothing.
void CPramixRequest::ReplacePlaceholder(std::string_view placeholder, std::string_view value) {
  // A value holding a later placeholder ("#PASSWORD#") must not have it
  // filled in: its "#" goes as a character reference, which the host reads
  // back as "#".
  if (!placeholder.empty()) text_ = ReplaceAll(text_, placeholder, ReplaceAll(EscapeXmlText(value), "#", "&#35;"));
}

// The markup goes in unescaped, or its tags would arrive as plain text. Later ReplacePlaceholder
// calls search it as well.
void CPramixRequest::SetUserFieldMarkup(std::string_view markup) {
  text_ = ReplaceAll(text_, "#USERFIELD#", markup);
}

// Needs a text already built; on an empty one, or a template without these placeholders, it has no
// effect.
void CPramixRequest::SetCredentials(std::string_view user, std::string_view password) {
  ReplacePlaceholder("#USER#", user);
  ReplacePlaceholder("#PASSWORD#", password);
}

}  // namespace kelo::controller::link
