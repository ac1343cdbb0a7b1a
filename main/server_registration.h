// The registration of the automation server that the main program is the
// local server of: the two classes it serves, the application identifier
// and the executable's name bound to it, under HKEY_CLASSES_ROOT.
//
// Register replaces each class's key as a whole; Unregister removes what
// Register wrote. Both answer false when a key could not be written or
// removed (a key that is already gone is no failure).
#pragma once

#include <string>

namespace kelo::main {

struct ServerClass {
  const char* clsid;
  const char* prog_id;  // version independent; ".1" is appended for the versioned one
  const char* description;
};

inline constexpr ServerClass kServerClasses[] = {
    {"{A6BE6575-6B04-4F84-A433-8A5CF337121F}", "Quorvane.Kelo.Pramix.Server", "Quorvane Kelo Pramix Server Class"},
    {"{B91515D0-EEE1-4A2C-B7EC-C6B94B5A2258}", "Quorvane.Kelo.Pramix.XmlHost", "Quorvane Kelo Pramix Xml Host Class"},
};
inline constexpr const char* kAppId = "{FC626591-A8FA-4B2D-AEEA-CEBF84BFAB1B}";
inline constexpr const char* kAppName = "Kelo";
inline constexpr const char* kAppExecutableKey = "kelo.exe";
inline constexpr const char* kTypeLibrary = "{529DA556-E147-4A68-A7C9-FED8BD9F7FA7}";

bool RegisterServer(const std::string& executable_path);
bool UnregisterServer();

}  // namespace kelo::main
