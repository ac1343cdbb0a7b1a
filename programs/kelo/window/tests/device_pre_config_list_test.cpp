// The device list of the command line's CreateDeviceList over storages
// made here: one line per device and offered connection, proper CSV.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/corelib/storage_client/kelo_property.h"
#include "programs/kelo/window/device_pre_config_list.h"

namespace kelo::frame {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

// A null class id leaves the new storage without a class. Failures are only recorded here, so the
// test goes on with the storage it got.
CKeloStorage Child(const CKeloStorage& parent, const char* name, const char* class_id) {
  CKeloStorage child = parent.CreateStorage(name);
  EXPECT_TRUE(child.IsValid());
  if (class_id) {
    EXPECT_TRUE(child.SetClass(class_id));
  }
  return child;
}

void Set(const CKeloStorage& storage, ULONG id, const char* text) {
  EXPECT_TRUE(storage.CreateProperty(id).SetValueString(text, false, true));
}

// Fields get their quotes even when plain or empty, and a line feed inside one stays as it is. An
// inner quote is written twice: say "hi" becomes "say ""hi""".
TEST(DevicePreConfigList, FieldsAreQuotedAndQuotesDoubled) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {{"plain", "\"plain\""}, {"a,b", "\"a,b\""}, {"say \"hi\"", "\"say \"\"hi\"\"\""},
                        {"two\nlines", "\"two\nlines\""}, {"", "\"\""}};
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field);
}

// One complete device offers two usable connections, and beside them stand a connection entry and
// a device that lack parts. Only the two usable connections may give lines.
TEST(DevicePreConfigList, OneLinePerOfferedConnectionOfACompleteDevice) {
  const CKeloStorage collection = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(collection.IsValid());
  const CKeloStorage list = Child(collection, "List", "{677A97DA-AF03-4EAB-A596-CB4618F157EE}");
  const CKeloStorage device = Child(list, "Device", nullptr);
  Set(device, 4, "{D1}");
  const CKeloStorage information = Child(device, "0000.Information", "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}");
  // Holds quotes and a comma, so the line comes out right only if the fields are really escaped.
  Set(information, 5, "Maker \"Q\", Ltd.");
  Set(information, 6, "Type");
  Set(Child(device, "Components", "{F73D99DC-ED19-4FB7-BD97-7A096C3C7215}"), 4, "{G1}");
  Set(Child(device, "Parser", "{E3DB2C09-0199-44E3-AEE7-126BC577A304}"), 3, "{P1}");
  const CKeloStorage connections = Child(device, "Connections", "{FC077FD3-92D5-4529-BB70-328A9C18BF2F}");
  for (const char* name : {"Serial", "Network"}) {
    const CKeloStorage connection =
        Child(Child(connections, name, nullptr), "0200.Connection", "{30AD2539-6998-4344-A544-3F5748E35875}");
    Set(connection, 4, name);
    // Both connections carry the same class id, so their lines differ in the connection type
    // alone.
    Set(connection, 5, "{C1}");
  }
  // An entry with no connection storage below it gives no line either.
  Child(connections, "NoConnection", nullptr);
  // A device without its parser gives no line.
  Child(list, "Incomplete", nullptr);

  const std::string head =
      "\"DeviceClsid\",\"DeviceCompany\",\"DeviceType\",\"DeviceGuid\",\"ConnectionType\",\"ConnectionClsid\","
      "\"ParserClsid\"\r\n";
  const std::string text = BuildDevicePreConfigList(collection);
  ASSERT_EQ(text.rfind(head, 0), 0u) << text;
  const std::string device_fields = "\"{D1}\",\"Maker \"\"Q\"\", Ltd.\",\"Type\",\"{G1}\",";
  // The lines are searched for anywhere after the head, so the order of the two connections is
  // left open.
  EXPECT_NE(text.find(device_fields + "\"Serial\",\"{C1}\",\"{P1}\"\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(device_fields + "\"Network\",\"{C1}\",\"{P1}\"\r\n"), std::string::npos) << text;
  // The head and the lines for Serial and Network make 3. No value here contains a line feed, so
  // counting them counts lines and shows that the incomplete entries added none.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
}

}  // namespace
}  // namespace kelo::frame
