// The XML host: the object through which another program sends XML orders
// and hears their answers and the notifications about records, all through
// its one event OnRespond. An order goes to the hub, which has the order
// thread carry it out; the answer comes back on the GUI thread and is
// raised on the host that asked, never on another.
//
// Its class object refuses to make a host (E_ABORT) while the application
// has switched off the making of automation objects, as it does while the
// main window closes, or when there is no application.
//
// GUI thread only.
#pragma once

#include <span>

#include "frame/automation/pramix_interfaces.h"
#include "frame/automation/pramix_users.h"
#include "frame/automation/server_handler.h"

namespace kelo::app {
class CKeloApp;
}

namespace kelo::automation {

class CComPramixXmlHost
    : public ComObject<CPramixDispatch<CComPramixXmlHost, IPramixXmlHost>, kelo::com::ConnectionPointContainerImpl,
                       CSupportErrorInfoOf<IPramixXmlHost>>,
      public kelo::app::CComPramixServerBase {
 public:
  static std::span<const kelo::com::DispatchMember<CComPramixXmlHost>> DispatchMembers();
  explicit CComPramixXmlHost(kelo::app::CPramixServerHandler* handler);

  HRESULT GetState(LONG* State) override;
  HRESULT Request(VARIANT XmlIn, VARIANT* XmlOut) override;

  void OnRecordEvent(const kelo::corelib::CKeloStorage& record, LONG type) override;
  HRESULT Respond(const CString& text) override;
  void DisconnectClients() override { events_.DisconnectAll(); }

 private:
  kelo::com::ConnectionPoint events_{this, DIID__IPramixXmlHostEvents};
};

// E_ABORT when `app` is null or has the making of automation objects
// switched off, else S_OK.
HRESULT XmlHostCreation(const kelo::app::CKeloApp* app);
// The host's class object: nothing is made when XmlHostCreation refuses.
HRESULT CreateXmlHost(const kelo::app::CKeloApp* app, kelo::app::CPramixServerHandler* handler, IDispatch** host);

}  // namespace kelo::automation
