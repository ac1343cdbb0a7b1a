// OrlanDcomHandler: the release dialog's side of the link to the main
// program's XML host. It learns the users and a device's user fields, sends
// the release request, and tells the release window of every change by a
// queued event, so that the window acts on its own thread and never waits
// for the host.
#pragma once

#include <wx/event.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/link/pramix_handler.h"
#include "kits/companion/link/pramix_request.h"

namespace kelo::release {

using kelo::controller::CKeloData;
using kelo::controller::link::CPramixRequest;
using kelo::controller::link::PramixLinkOptions;

// The integer of a wxEVT_XMLHOST_LINK event.
enum class ReleaseEventCode : int {
  kNotification = 788,
  kDataChanged = 791,
  kDeviceChanged = 792,
  kUserChanged = 793,
  kUserFields = 794,
  kConnected = 795,
  kLinkStopped = 796,
  kThreadEnded = 797,
  kVerified = 798,
  kConnectFailed = 799,
  kReleaseChanged = 800,
};

// A thread event, so that the link stays on the toolkit's base library.
wxDECLARE_EVENT(wxEVT_XMLHOST_LINK, wxThreadEvent);

// The record storage a granted release names in its reply.
inline constexpr std::string_view kRecordStorage = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";

// The outcome of the process and the product's clearing, as the user chose.
void SetReleaseResult(CPramixRequest& request, std::string_view outcome, std::string_view clearing);
void SetUserPassword(CPramixRequest& request, std::string_view user, std::string_view password);
// One user field of the release, after those added before it.
void AddUserField(CPramixRequest& request, std::string_view name, std::string_view value);

class OrlanDcomHandler : public kelo::controller::link::CPramixDComHandler {
 public:
  // The link is named by the process id, which stays the same while the
  // dialog runs and tells two dialogs' requests apart.
  OrlanDcomHandler(wxEvtHandler& owner, PramixLinkOptions options);

  // A request of kind 6000 for the record's data file.
  std::unique_ptr<CPramixRequest> CreateReleaseRequest(std::string_view data_file, std::string_view command);
  // Sends it with an empty user-field storage for the fields not added;
  // false when the link could not send it.
  bool SendReleaseRequest(std::unique_ptr<CPramixRequest> request);
  bool RequestUserFields(std::string_view device);

  // The stored reply entry named so (the reply's id text); empty when none.
  CKeloData GetEntry(const std::string& name) const;
  // The device's user-field entry, or the probe (3074 named so) when none.
  CKeloData GetUserFieldData(const std::string& name) const;
  // Only a reply that names the released record's storage grants it.
  bool IsReleaseRejected(const std::string& name) const;

 protected:
  void OnConnected() override;
  void OnDisconnected() override;
  void OnThreadEnded() override;
  void OnDataChanged(std::int32_t kind, const std::string& name) override;
  void OnHostNotification(const std::string& name) override;
  void OnUserFieldChoices(const std::string& name) override;
  void MatchPendingReply(std::int32_t result, const std::string& tag, const std::string& id) override;
  void WriteLog(std::string_view id, std::string_view text, std::string_view label, std::string_view tag) override;

 private:
  void Post(ReleaseEventCode code, const std::string& text, long extra = 0);

  wxEvtHandler& owner_;
};

}  // namespace kelo::release
