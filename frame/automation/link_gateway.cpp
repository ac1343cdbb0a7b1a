/*
 * Connects the program's gateway to the file link interface. InitLinkGateway hands a gateway the
 * state of the profile switches and a function that makes the interface, starts it and wraps it as
 * a port. StartProgramGateway does this once for the shared gateway, which ProgramGateway makes on
 * first use.
 */
#include "frame/automation/link_gateway.h"

#include "frame/app/profile_settings.h"
#include "frame/automation/link/link_interface.h"

namespace kelo::automation {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

// The file link interface as a port of the gateway.
class CLinkInterfacePort : public IPramixLinkPort {
 public:
  explicit CLinkInterfacePort(CManagedObjectPtr<CPramixInterface> links) : links_(std::move(links)) {}
  void Notify(int kind, const CKeloStorage& record) override { links_->Notify(kind, record); }

 private:
  const CManagedObjectPtr<CPramixInterface> links_;
};

// One switch is enough here; the interface's Init reads both again to choose its ports.
bool LinkInterfaceSwitchedOn() {
  using kelo::app::CProfileSettings;
  return CProfileSettings::GetProfileInt(kLinkSection, "Enabled", 0) != 0 ||
         CProfileSettings::GetProfileInt(kLinkSection, "EnabledIni", 0) != 0;
}

}  // namespace

void InitLinkGateway(CPramixGateway& gateway) {
  gateway.Init(LinkInterfaceSwitchedOn(), []() -> CManagedObjectPtr<IPramixLinkPort> {
    CManagedObjectPtr<CPramixInterface> links = MakeManagedAs<CPramixInterface, CPramixInterfaceFile>();
    if (!links->Init()) return nullptr;
    return MakeManagedAs<IPramixLinkPort, CLinkInterfacePort>(links);
  });
}

CPramixGateway& ProgramGateway() {
  static const CManagedObjectPtr<CPramixGateway> gateway = MakeManaged<CPramixGateway>();
  return *gateway;
}

void StartProgramGateway() {
  // Set before the call below, the flag makes later calls return without a second Init.
  static bool started = false;
  if (started) return;
  started = true;
  InitLinkGateway(ProgramGateway());
}

}  // namespace kelo::automation
