// CConfiguratorExecuterClearingImport: takes received release data over,
// for the finishing stage of the release pull. Execute asks the task's
// sources for the first pending release file and applies its data to the
// user engine and then to the record database; both always run, and the
// import succeeds only when both accepted the data. The message the data
// carries is shown on the status channel, and the bracketed triple it
// starts with ("[a.b.c] text") decides the outcome with the engines: a
// middle number other than 0 fails the run though the data was applied.
// Data without pending bytes is taken over without calling an engine.
//
// The verdict goes to every source: a file that was applied (whatever the
// message says) is accepted, so it is not applied again; a file an engine
// refused, or one that cannot be read or unsealed, is rejected and stays
// pending.
//
// The user engine changes the company only for a session with that right:
// the data goes to it under the session of `rights` (the logged-in user).
//
// Execute answers kResultDone or kResultFailed; the argument is not used.
// Holds one reference to the source list and one to the notifier (the
// base's); the engines and the rights are not owned and must outlive the
// executer. GUI thread, inside the task's finishing stage.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/configurators/configurator_executer.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurator_sources.h"

namespace kelo::crypto {
class CCipherData;
}

namespace kelo::configurators {

// The numbers of a release message's "[a.b.c]" lead, -1 where absent: the
// text before the first ']' (none without one), after its first '[',
// split at '.'; a field is read as a decimal number (leading blanks and a
// sign allowed, reading stops at the first other character, no digits
// read as 0) and an empty or missing field stays -1.
using ReleaseStatus = std::array<LONG, 3>;
ReleaseStatus ReadReleaseStatus(std::string_view text);

class CConfiguratorExecuterClearingImport : public CConfiguratorExecuter {
 public:
  CConfiguratorExecuterClearingImport(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier,
                                      kelo::corelib::CManagedObjectPtr<CConfiguratorSources> sources,
                                      const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);

  LONG Execute(LONG argument) override;

  // The triple of the last imported message.
  const ReleaseStatus& GetStatus() const { return status_; }

 private:
  bool Import(const std::shared_ptr<kelo::crypto::CCipherData>& data);
  void ShowMessage(kelo::crypto::CCipherData& data);
  bool ApplyToUsers(const std::shared_ptr<kelo::crypto::CCipherData>& data) const;
  bool ApplyToDatabase(const std::shared_ptr<kelo::crypto::CCipherData>& data) const;
  void NotifyEngineText(const CString& text) const;

  kelo::corelib::CManagedObjectPtr<CConfiguratorSources> sources_;
  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;
  ReleaseStatus status_ = {-1, -1, -1};
};

}  // namespace kelo::configurators
