// CShellFileTypesKelo: the program's ten document types and their
// registration with the desktop. Only record files (".vsf") get commands:
// the desktop opens and prints them with this program, and a running
// program receives them through the single-instance hand-over.
#pragma once

namespace kelo::app {

class CShellFileTypesKelo {
 public:
  static void RegisterAll(bool all_users);
  static void UnregisterAll(bool all_users);
  // Every type's extension belongs to it for all users or for the user.
  static bool AreRegistered();
};

}  // namespace kelo::app
