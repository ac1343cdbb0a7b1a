// The registration of the automation server that the main program is the
// local server of: every class of its type library (the two it serves to
// clients and those it hands out or creates itself), the application
// identifier and the executable's name bound to it, under
// HKEY_CLASSES_ROOT.
//
// Register replaces each class's key as a whole; Unregister removes what
// Register wrote. Both answer false when a key could not be written or
// removed (a key that is already gone is no failure).
#pragma once

#include <string>

#include "platform/contracts/automation_ids.h"
#include "platform/base/guid.h"

namespace kelo::main {

struct ServerClass {
  const CLSID* clsid;
  const char* prog_id;  // version independent; ".1" is appended for the versioned one
  const char* description;
  bool kelo_component;  // entered under the category of the system's components
};

inline constexpr ServerClass kServerClasses[] = {
    {&automation::CLSID_ComPramixServer, "Quorvane.Kelo.Pramix.Server", "Quorvane Kelo Pramix Server Class", false},
    {&automation::CLSID_ComPramixRecord, "Quorvane.Kelo.Pramix.Record", "Quorvane Kelo Pramix Record Class", false},
    {&automation::CLSID_ComPramixRecords, "Quorvane.Kelo.Pramix.Records", "Quorvane Kelo Pramix Records Class", false},
    {&automation::CLSID_ComPramixUser, "Quorvane.Kelo.Pramix.User", "Quorvane Kelo Pramix User Class", false},
    {&automation::CLSID_ComPramixUsers, "Quorvane.Kelo.Pramix.Users", "Quorvane Kelo Pramix Users Class", false},
    {&automation::CLSID_ComPramixCompany, "Quorvane.Kelo.Pramix.Company", "Quorvane Kelo Pramix Company Class", false},
    {&automation::CLSID_ComPramixDevice, "Quorvane.Kelo.Pramix.Device", "Quorvane Kelo Pramix Device Class", false},
    {&automation::CLSID_ComScriptHost, "Quorvane.Kelo.ScriptHost", "Quorvane Kelo ScriptHost Class", true},
    {&automation::CLSID_ComPramixXmlHost, "Quorvane.Kelo.Pramix.XmlHost", "Quorvane Kelo Pramix Xml Host Class", false},
};
inline constexpr const char* kAppName = "Kelo";
inline constexpr const char* kAppExecutableKey = "kelo.exe";

bool RegisterServer(const std::string& executable_path);
bool UnregisterServer();

}  // namespace kelo::main
