// The first administrator of a user file. Until the file has ever held a
// user who can log on, the session of nobody may add and modify users (and
// the company, as it always may), so that the company wizard and the users
// wizard can make the company's certificate and the first user without a
// named log-on; that first user gets the administrators' group, and with
// it every right. The path closes for good: the first commit of the file
// that holds a user with a certificate marks the file (kFirstAdministrator
// on its root), and from then on, whether or not users are deleted later,
// user administration needs a named session with the rights. While a user
// without a certificate is in the file, the path is closed too (nobody has
// the kind-4 rights then); it opens again only when that user goes before
// the file was marked, as a cancelled first user does.
//
// The caller holds the engine lock; nothing here keeps state.
#pragma once

#include "platform/atl/cstring.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

// The property of the file's root that marks it.
inline constexpr ULONG kFirstAdministratorMade = 0x0F01;

// No user in the user list and no mark on the file.
bool IsFirstAdministratorPathOpen(kelo::store::CKeloStoreFileUsers& file);
// Whether the user can log on: its strong room and the certificate store
// in it exist (neither is created).
bool HoldsCertificate(kelo::store::CKeloStoreUser& user);
// Marks the file when a user of it holds a certificate (the change is
// committed with the file); true when the file is marked afterwards.
bool MarkFirstAdministrator(kelo::store::CKeloStoreFileUsers& file);
// The name of the file's administrators' group (kind 1); empty without one.
CString AdministratorsGroupName(kelo::store::CKeloStoreFileUsers& file);

}  // namespace kelo::user
