// CWorkingSetZared862x: what the protocol of the Zared 862x professional
// REST interface remembers between its requests: the pairing of the
// Kelo device name with the device (device token), the user session (user
// token), the device state and the cycles still to fetch.
//
// No credentials are built in: the login name, password and pairing PIN
// come from the protocol parameters only. Owned by the family's state and
// shared with its frames on the one thread that drives them; no lock.
#pragma once

#include <utility>

#include "protocols/http/attribute.h"
#include "protocols/http/frame_http_rest.h"
#include "protocols/http/id_cache.h"

namespace kelo::zared {

class CWorkingSetZared862x : public http::CWorkingSetRest {
 public:
  static constexpr char kDefaultHost[] = "zared-device";
  static constexpr char kDefaultDeviceName[] = "KeloZeq";

  CWorkingSetZared862x();

  http::CIdCache& Cycles() { return *cycles_; }
  http::CAttributeString& LoginName() { return login_name_; }
  http::CAttributeString& Password() { return password_; }
  http::CAttributeString& DeviceName() { return device_name_; }
  http::CAttributeString& PairingPin() { return pairing_pin_; }
  http::CAttributeString& LastCycle() { return last_cycle_; }
  http::CAttributeBool& InitialRequest() { return initial_request_; }
  http::CAttributeString& DeviceToken() { return device_token_; }
  http::CAttributeString& UserToken() { return user_token_; }
  http::CAttributeString& DeviceId() { return device_id_; }
  http::CAttributeLong& ProtocolVersion() { return protocol_version_; }
  http::CAttributeLong& Status() { return status_; }
  http::CAttributeLong& LastListTime() { return last_list_time_; }
  http::CAttributeLong& DeviceLoginResult() { return device_login_result_; }
  http::CAttributeLong& RegisterResult() { return register_result_; }

  // The user can log in: a user token, or a login name and a password.
  bool HasCredentials() const { return !user_token_.IsEmpty() || (!login_name_.IsEmpty() && !password_.IsEmpty()); }
  bool FirstCredentialsReport() { return !std::exchange(credentials_reported_, true); }

 private:
  kelo::corelib::CManagedObjectPtr<http::CIdCache> cycles_;
  http::CAttributeString login_name_;
  http::CAttributeString password_;
  http::CAttributeString device_name_;
  http::CAttributeString pairing_pin_;
  http::CAttributeString last_cycle_;
  http::CAttributeBool initial_request_;
  http::CAttributeString device_token_;
  http::CAttributeString user_token_;
  http::CAttributeString device_id_;
  http::CAttributeLong protocol_version_;
  http::CAttributeLong status_;
  http::CAttributeLong last_list_time_;
  http::CAttributeLong device_login_result_;
  http::CAttributeLong register_result_;
  bool credentials_reported_ = false;
};

}  // namespace kelo::zared
