// The login of the assignment program: users are the active rows of
// tblUser, their passwords are checked by the controller. One request per
// login on its own connection: after the controller's client check, the
// code byte 208 and "<user> U+0011 <password>" as UTF-16LE with a zero
// unit in one framed message, as the controller reads it; the answer one
// framed "<user> U+0011 <code>" of at most 1024 bytes, within the
// time-out. The password is sent in clear on the local machine's
// connection and kept nowhere.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "programs/orlan/core/dataset.h"
#include "platform/base/mutex.h"
#include "kits/companion/wire/framing.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

inline constexpr std::uint8_t kVerifyUserCode = 208;
inline constexpr std::size_t kLoginAnswerLimit = 1024;
inline constexpr char kAdministratorGroup[] = "Administration";

struct AuthSettings {
  std::string host = "127.0.0.1";
  int port = 3000;
  kelo::controller::Bytes client_key;
  int timeout_ms = 2000;  // for the connection and again for the answer
};

// "/Application/AuthHost" and "/Application/AuthPort" of the user's key
// Software\Quorvane\Orlan over the defaults; the key is the caller's.
AuthSettings ReadAuthSettings(kelo::controller::Bytes client_key);

struct LoginResult {
  enum class Kind { kAnswered, kNotAdministrator, kNotReached, kSilence, kTooLong, kMalformed, kOtherUser };
  Kind kind = Kind::kNotReached;
  long code = -1;           // the controller's result code when answered
  std::string answer_user;  // the name the controller answered
  std::string reason;       // for the log; never the password
  bool ok() const { return kind == Kind::kAnswered && code == 0; }
};

// One request 208 to the controller; blocks for at most the two waits.
LoginResult VerifyUser(const AuthSettings& settings, const std::string& user, const std::string& password);

class AuthProvider {
 public:
  using Done = std::function<void(const LoginResult&)>;

  explicit AuthProvider(AuthSettings settings);
  ~AuthProvider();
  AuthProvider(const AuthProvider&) = delete;
  AuthProvider& operator=(const AuthProvider&) = delete;

  // The active users of tblUser; false when the query failed.
  bool LoadUsers(const kelo::sqlite::Database* main);
  bool HasUsers() const { return !users_.empty(); }
  std::vector<std::string> UserNames() const;
  // The stored group compared with the untranslated word.
  bool IsAdministrator(const std::string& user) const;
  // The UserID of the first row of that name; 0 for none.
  std::int64_t FindUserId(const std::string& user) const;
  std::int64_t GetCurrentUserId() const { return FindUserId(user_name()); }

  // Starts the check on a thread of its own; `done` runs there with the
  // result, after a success has logged the user in (the window posts it on
  // to its own thread). False, and nothing started, while a check runs,
  // also from within `done`. Without the administrator's group, when asked
  // for, `done` runs at once and nothing is sent.
  bool Login(const std::string& user, const std::string& password, bool administrator_required, Done done);
  // Waits for a running check to end.
  void WaitForLogin();
  bool LoginRunning() const { return running_.load(); }

  std::string user_name() const;
  bool HasUser() const { return !user_name().empty(); }
  void Logout();
  // Reloads the users; logs the user out (true) unless still an active row.
  bool CheckUserStillActive(const kelo::sqlite::Database* main);

 private:
  const DbRow* FindUser(const std::string& user) const;

  AuthSettings settings_;
  std::vector<DbRow> users_;
  mutable kelo::Mutex lock_;
  // Set by the check's thread at a successful login.
  std::string user_name_ KELO_GUARDED_BY(lock_);
  std::atomic<bool> running_{false};
  std::thread check_;
};

}  // namespace kelo::orlan
