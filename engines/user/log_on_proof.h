// The check of a log-on object (IUserLogOn) against the user file: whether
// the object holds the private key of the person it names. See the log-on
// notes of platform/contracts/user_interfaces.h for why this proves that the
// person's password was checked.
#pragma once

#include "platform/contracts/user_interfaces.h"
#include "engines/user/session_builder.h"
#include "store/kelo_store_file_users.h"

namespace kelo::user {

struct LogOnPerson {
  SessionOwner owner = SessionOwner::kNobody;
  kelo::corelib::CKeloStorage node;  // the user's or the company's node of the file
};

// The person the object names, looked up in the file: a user of the user
// list of the same node name, or the file's company. Nobody when the object
// names neither or the file does not hold the person.
LogOnPerson PersonOfLogOn(IUserLogOn* logOn, kelo::store::CKeloStoreFileUsers& file);

// Whether the object signs a new random challenge so that the signature
// verifies with the certificate in the person's strong room; a user's
// certificate must carry the signature of the company's certificate.
bool IsLogOnProven(IUserLogOn* logOn, kelo::store::CKeloStoreFileUsers& file, const LogOnPerson& person);

}  // namespace kelo::user
