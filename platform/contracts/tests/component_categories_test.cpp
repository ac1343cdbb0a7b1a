// The component categories, and every class the tree's modules register
// under the system's ProgIDs: each belongs to the component category, and
// those outside the kind categories are the host, the storage classes and
// the sessions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/contracts/component_categories.h"
#include "platform/contracts/tests/registered_class.h"

namespace kelo::ids_test {

using kelo::channels::CATID_KeloChannel;
using kelo::protocols::CATID_KeloProtocol;
using kelo::transports::CATID_KeloTransport;

namespace {

TEST(ComponentCategories, Ids) {
  struct Row {
    const char* name;
    const CATID& code;
    const char* expected;
  } rows[] = {
      {"component", storage::CATID_KeloComponent, kComponent},
      {"engines", engines::CATID_KeloEngineModule, "{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}"},
      {"device modules", devices::CATID_KeloDeviceModule, "{AD1B0FC0-0E47-4BC7-8A5E-91128647D6E0}"},
      {"parsers", parsers::CATID_KeloParser, "{A19EC64D-667E-4E31-901F-EB3820B6F8C7}"},
      {"protocols", CATID_KeloProtocol, "{56E126DD-F95C-4C76-BD8D-867C24EEF2E6}"},
      {"transports", CATID_KeloTransport, "{D8463D6D-A45B-4E87-B955-6E301B6F65AB}"},
      {"export modules", exports::CATID_KeloExportModule, "{76BDA8C0-0EDD-4854-BAAE-72AD1140D40D}"},
      {"export option pages", exports::CATID_KeloExportOptionPage, "{B737672C-0122-4808-8A1D-A43377D57D1B}"},
      {"channels", CATID_KeloChannel, "{295ABDE2-07DE-4A78-864D-1ED9E49B1D91}"},
  };
  for (const Row& row : rows) EXPECT_EQ(Text(row.code), row.expected) << row.name;
}

TEST(ComponentCategories, EveryClassIsAComponentAndTheOthersAreTheHostTheStorageClassesAndTheSessions) {
  std::set<std::string> kinds;
  for (const char* kind : {"{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}", "{AD1B0FC0-0E47-4BC7-8A5E-91128647D6E0}",
                           "{A19EC64D-667E-4E31-901F-EB3820B6F8C7}", "{56E126DD-F95C-4C76-BD8D-867C24EEF2E6}",
                           "{D8463D6D-A45B-4E87-B955-6E301B6F65AB}", "{295ABDE2-07DE-4A78-864D-1ED9E49B1D91}",
                           "{76BDA8C0-0EDD-4854-BAAE-72AD1140D40D}", "{B737672C-0122-4808-8A1D-A43377D57D1B}"}) {
    for (const std::string& clsid : RegisteredClassesOf(kind)) kinds.insert(clsid);
  }
  const std::vector<std::string> components = RegisteredClassesOf(kComponent);
  for (const std::string& clsid : kinds)
    EXPECT_TRUE(std::binary_search(components.begin(), components.end(), clsid)) << clsid;
  std::vector<std::string> others;
  for (const std::string& clsid : components)
    if (!kinds.contains(clsid)) others.push_back(clsid);
  const std::vector<std::string> expected = {
      "{462702E7-EEC3-47A2-9401-CB40079C0392}",  // XML storage
      "{45DE1F6F-C883-4F08-8AF6-AFA4A2380F61}",  // stream creator
      "{44701DC5-940A-4670-BA26-0715B7D701BB}",  // user session
      "{4DA3538A-61A3-4337-B892-428A6E4169D1}",  // Variosoft statistics enumerator
      "{55BA3632-2E3A-4D57-958A-CAA159A3DEFD}",  // Variosoft property statistics enumerator
      "{6907B62C-15BB-41AD-B597-2C26759E45F8}",  // property
      "{706EC8E0-33D4-4E1A-811B-35726600AC18}",  // chart view control
      "{9DBAB2E0-1E6E-4117-B563-8A762C1B5B3B}",  // device view control
      "{3C69373F-D1FE-4C56-94CE-433DD185FA05}",  // message view control
      "{4384AB39-780C-4060-92BE-07066577B1BE}",  // property view control
      "{6631DAAC-2132-4AF3-9F2C-CD1AB5AD8928}",  // report view control
      "{C56721E4-7541-4AE3-B72D-F4C056A0FA60}",  // protocol view control
      "{1343BB2C-93A8-43B8-99C7-8043E42C412B}",  // calendar view control
      "{B2DDD00C-D282-4906-B07C-420E0FD5151F}",  // record list view control
      "{F672DB9E-F06F-4505-B77F-C3A23EEB4311}",  // record list columns page
      "{79A2002F-BAA0-423F-B4E1-A14559A3DB87}",  // record list sorting page
      "{C75BAC8F-7E2C-463B-9578-8FD48FFAAD3D}",  // record list filter page
      "{70D4DB05-E66E-42A6-828E-F18EB0053647}",  // stream enumerator
      "{71E09599-C641-4065-AD3D-1041DE09D2A2}",  // engine host
      "{7F041983-4F50-454E-9D87-6F5F2F6D629F}",  // storage creator
      "{B7FF63C1-D72B-477B-A0B9-88062C788E65}",  // storage
      "{CA1CCF13-420C-41D1-8F90-BCC69561DE02}",  // Variosoft properties
      "{D8ACEBC5-41C9-4194-9F8E-F0BE7BDF60AF}",  // security session
      "{35BAE079-9E10-4508-8843-7BC1BBA7D705}",  // security hash
      "{CE4A5C73-066D-46A9-AD64-74CFC70DC424}",  // security message
      "{DDAA47B9-B17E-48A6-83B6-4800CFED9E09}",  // Variosoft storage
      "{E71ED81E-2F75-4AF9-9CE3-C54B9F136EC1}",  // storage enumerator
      "{F7682DBF-DEEC-42F7-823B-A43AB6F17B7B}",  // property enumerator
      "{FB567C7E-9EC7-49FB-B32D-FFF0A852C571}",  // stream
  };
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(others, sorted);
}

}  // namespace
}  // namespace kelo::ids_test
