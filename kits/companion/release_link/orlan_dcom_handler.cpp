/*
 * Turns the callbacks of a link into events queued for one owner, and sends release and user field
 * requests over that same link. A release request is created with its data file and command,
 * filled in by the free functions for result, credentials and user fields, then handed over to be
 * sent, which closes its field list. Stored entries are read back by name through the base class,
 * separately from the events, which carry just a code, a text and a number.
 */
#include "kits/companion/release_link/orlan_dcom_handler.h"

#include <unistd.h>

#include <array>
#include <utility>

#include "kits/companion/jobs/job_document.h"
#include "kits/companion/link/kelo_response.h"

namespace kelo::release {
namespace {

using kelo::controller::link::CKeloResponse;
using kelo::controller::link::PramixLinkState;
using kelo::controller::link::PramixRequestKind;

constexpr std::int32_t Kind(PramixRequestKind kind) { return static_cast<std::int32_t>(kind); }

constexpr std::string_view kUserFieldPlaceholder = "#USERFIELD#";

// Kinds without a code of their own, such as kUserList, end up as kDataChanged.
ReleaseEventCode ChangeEvent(std::int32_t kind) {
  if (kind == Kind(PramixRequestKind::kDevice)) return ReleaseEventCode::kDeviceChanged;
  if (kind == Kind(PramixRequestKind::kUser)) return ReleaseEventCode::kUserChanged;
  if (kind == Kind(PramixRequestKind::kRelease)) return ReleaseEventCode::kReleaseChanged;
  return ReleaseEventCode::kDataChanged;
}

// The kinds whose stored entries the window reads back by name.
constexpr std::array<PramixRequestKind, 5> kEntryKinds{PramixRequestKind::kUser, PramixRequestKind::kRelease,
                                                       PramixRequestKind::kDevice, PramixRequestKind::kUserList,
                                                       PramixRequestKind::kUserFields};

// A reply may quote a request as escaped text, where the link's own masking
// of password attributes does not see the attribute.
std::string MaskQuotedPasswords(std::string_view text) {
  static constexpr std::string_view kOpen = "Password=&quot;";
  static constexpr std::string_view kClose = "&quot;";
  std::string masked;
  std::size_t from = 0;
  // The search resumes at the closing quote, which is kept: Password=&quot;abc&quot; becomes
  // Password=&quot;***&quot;. A value with no closing quote is masked to the end of the text.
  for (std::size_t at = text.find(kOpen); at != std::string_view::npos; at = text.find(kOpen, from)) {
    const std::size_t value = at + kOpen.size();
    const std::size_t end = text.find(kClose, value);
    masked.append(text.substr(from, value - from)).append("***");
    from = end == std::string_view::npos ? text.size() : end;
  }
  return masked.append(text.substr(from));
}

// A value quoting a placeholder must not become one: the next field's
// markup would land inside it.
std::string EscapedAttribute(std::string_view value) {
  std::string escaped;
  // Replacing '#' after the XML escaping keeps the ampersand of "&#35;" from being escaped again;
  // "#1" comes out as "&#35;1".
  for (const char c : kelo::controller::EscapeXmlText(value)) {
    if (c == '#') escaped += "&#35;";
    else escaped += c;
  }
  return escaped;
}

}  // namespace

wxDEFINE_EVENT(wxEVT_XMLHOST_LINK, wxThreadEvent);

void SetReleaseResult(CPramixRequest& request, std::string_view outcome, std::string_view clearing) {
  request.ReplacePlaceholder("#PROC_OUTCOME#", outcome);
  request.ReplacePlaceholder("#PROD_CLEARING#", clearing);
}

void SetUserPassword(CPramixRequest& request, std::string_view user, std::string_view password) {
  request.SetCredentials(user, password);
}

void AddUserField(CPramixRequest& request, std::string_view name, std::string_view value) {
  // The markup ends in the placeholder again, so fields can be added one after another: after A
  // and B the request holds A, B and one placeholder, which SendReleaseRequest clears.
  request.SetUserFieldMarkup("<KeloProperty Name=\"" + EscapedAttribute(name) + "\" Value=\"" + EscapedAttribute(value) +
                             "\" />\n \t\t\t" + std::string(kUserFieldPlaceholder));
}

// The owner is kept by reference and must outlive this handler.
OrlanDcomHandler::OrlanDcomHandler(wxEvtHandler& owner, PramixLinkOptions options)
    : CPramixDComHandler(static_cast<std::uint32_t>(::getpid()), std::move(options)), owner_(owner) {}

std::unique_ptr<CPramixRequest> OrlanDcomHandler::CreateReleaseRequest(std::string_view data_file,
                                                                       std::string_view command) {
  auto request = std::make_unique<CPramixRequest>(id_text(), request_counter(), Kind(PramixRequestKind::kRelease));
  request->Build(data_file);
  request->ReplacePlaceholder("#COMMAND#", command);
  return request;
}

// Takes the request over and destroys it on return, so each one is sent once; null gives false.
bool OrlanDcomHandler::SendReleaseRequest(std::unique_ptr<CPramixRequest> request) {
  if (!request) return false;
  request->SetUserFieldMarkup("");
  return SendRequestLogged(*request);
}

bool OrlanDcomHandler::RequestUserFields(std::string_view device) {
  CPramixRequest request(id_text(), request_counter(), Kind(PramixRequestKind::kUserFields));
  request.Build(device);
  return SendRequestLogged(request);
}

CKeloData OrlanDcomHandler::GetEntry(const std::string& name) const {
  // The order of the kinds decides when a name is stored under several: a user entry hides a
  // release entry of that name.
  for (const PramixRequestKind kind : kEntryKinds)
    if (CKeloData entry = StoredList(name, Kind(kind)); entry.Count() > 0) return entry;
  return {};
}

// With nothing stored, the result is a list made here from the name and the user field kind, not
// an empty one.
CKeloData OrlanDcomHandler::GetUserFieldData(const std::string& name) const {
  CKeloData entry = StoredList(name, Kind(PramixRequestKind::kUserFields));
  if (entry.Count() > 0) return entry;
  CKeloData probe;
  probe.Append(name, Kind(PramixRequestKind::kUserFields));
  return probe;
}

bool OrlanDcomHandler::IsReleaseRejected(const std::string& name) const {
  const CKeloData entry = GetEntry(name);
  // A name with no stored entry counts as rejected too, so the answer means something only once
  // the reply is stored.
  return entry.Count() <= 1 || entry.GetValue(kRecordStorage).empty();
}

void OrlanDcomHandler::OnConnected() {
  // One callback serves both outcomes; the link's state tells them apart.
  Post(state() == PramixLinkState::kConnected ? ReleaseEventCode::kConnected : ReleaseEventCode::kConnectFailed, {});
}

void OrlanDcomHandler::OnDisconnected() {
  Post(ReleaseEventCode::kLinkStopped, {}, static_cast<long>(state()));
}

void OrlanDcomHandler::OnThreadEnded() { Post(ReleaseEventCode::kThreadEnded, {}, static_cast<long>(state())); }

void OrlanDcomHandler::OnDataChanged(std::int32_t kind, const std::string& name) { Post(ChangeEvent(kind), name); }

void OrlanDcomHandler::OnHostNotification(const std::string& name) { Post(ReleaseEventCode::kNotification, name); }

void OrlanDcomHandler::OnUserFieldChoices(const std::string& name) { Post(ReleaseEventCode::kUserFields, name); }

void OrlanDcomHandler::MatchPendingReply(std::int32_t result, const std::string& tag, const std::string& /*id*/) {
  // The result travels as the event's extra long and the tag as its string.
  Post(ReleaseEventCode::kVerified, tag, result);
}

void OrlanDcomHandler::WriteLog(std::string_view id, std::string_view text, std::string_view label,
                                std::string_view tag) {
  // Masking comes before the base class sees the text, so the quoted form never reaches its log.
  CPramixDComHandler::WriteLog(id, MaskQuotedPasswords(text), label, tag);
}

// Queued rather than processed here, so a callback may come from another thread and returns before
// the owner reacts. Text that is not valid UTF-8 arrives as an empty string.
void OrlanDcomHandler::Post(ReleaseEventCode code, const std::string& text, long extra) {
  auto event = std::make_unique<wxThreadEvent>(wxEVT_XMLHOST_LINK, 0);
  event->SetInt(static_cast<int>(code));
  event->SetString(wxString::FromUTF8(text));
  event->SetExtraLong(extra);
  // The queue owns the event it is handed.
  owner_.QueueEvent(event.release());
}

}  // namespace kelo::release
