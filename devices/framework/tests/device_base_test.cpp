#include <gtest/gtest.h>

#include <algorithm>

#include "platform/crypto/testing/installation_key_guard.h"
#include "record_format/counters.h"
#include "devices/framework/device_strings.h"
#include "devices/framework/tests/device_fixture.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/secret_property.h"
#include "store/kelo_store_output.h"

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceConnection;

using kelo::store::CKeloStoreOutput;
using kelo::store::CKeloStoreOutputOptionsKeloLabel;

using kelo::devices::LoadText;
using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

namespace {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdRecord;
using kelo::storage::spfReadOnly;
using kelo::storage::spfSecure;
using kelo::storage::spfVolatile;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

std::vector<ULONG> Ids(const CKeloStorage& storage) { return storage.GetAllPropertyIds(); }

// The storage's children as a set: its enumeration order is its own.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// The fields of a user-field section, without its caption.
std::vector<ULONG> Fields(const CKeloStorage& section) {
  std::vector<ULONG> ids = Ids(section);
  std::erase(ids, kelo::devices::kPropCaption);
  return ids;
}

class DeviceBaseTest : public DeviceFixture {
 protected:
  // A fresh device storage written by the model alone.
  CKeloStorage Written(CDeviceBase& model) {
    CKeloStorage storage = list_.CreateUniqueStorage();
    storage.SetClass(CKeloStoreDevice::GetClassId());
    EXPECT_EQ(model.InitStorage(storage, nullptr), S_OK);
    return storage;
  }
};

TEST_F(DeviceBaseTest, NewStorageHoldsExactlyTheSectionsOfTheModel) {
  CTestModelMinimal minimal;
  CKeloStorage storage = Written(minimal);
  EXPECT_EQ(Sorted(ChildNames(storage)), Sorted({"0000.Information", "Connections", "Parser", "Components",
                                                 "3000.Output", "Counters", "1000.UserDefined"}));
  EXPECT_EQ(storage.GetProperty(4, sofNoCreate).Build(), kModelMinimal);
  GUID folder{};
  EXPECT_TRUE(kelo::devices::ParseGuidText(storage.GetProperty(5, sofNoCreate).Build(), folder));
  EXPECT_EQ(storage.GetProperty(6, sofNoCreate).GetValue().vt, VT_UI4);

  CKeloStorage information = Section(storage, Section::Information);
  EXPECT_EQ(Ids(information), (std::vector<ULONG>{13, 19, 20}));
  EXPECT_EQ(information.GetProperty(13, sofNoCreate).GetValueULong(), 1u);
  EXPECT_EQ(information.GetProperty(19, sofNoCreate).GetValueULong(), 0u);
  EXPECT_EQ(information.GetProperty(20, sofNoCreate).GetName(), LoadText(kelo::devices::IDS_INFO_KELO_ID));

  CKeloStorage connections = storage.GetStorage(kelo::devices::kClassConnections);
  ASSERT_EQ(ChildNames(connections).size(), 1u);
  CKeloStorage entry = CKeloStorageEnumerator(connections.GetStorageEnumerator()).GetFirst();
  EXPECT_TRUE(entry.IsClass(CKeloStoreDevice::GetClassId()));
  EXPECT_EQ(entry.GetStorage(kelo::devices::kClassConnection).GetProperty(5, sofNoCreate).Build(), kTestTransportText);
  EXPECT_EQ(storage.GetStorage(kelo::devices::kClassParser).GetProperty(3, sofNoCreate).Build(), kTestParserText);
  EXPECT_EQ(Section(storage, Section::Components).GetProperty(4, sofNoCreate).Build(),
            kelo::devices::GuidText(CLSID_DeviceTest));
  EXPECT_EQ(Sorted(ChildNames(Section(storage, Section::Output))),
            Sorted({"OptionsLabelPrint", "OptionsHardcopy", "OptionsPdf"}));
  EXPECT_EQ(Sorted(ChildNames(storage.GetStorage("Counters"))),
            Sorted({kelo::record_format::counters::kTotalRunTime, kelo::record_format::counters::kCycles}));
  CKeloStorage fields = Section(storage, Section::UserFields);
  ASSERT_EQ(Fields(fields).size(), 1u);
  EXPECT_EQ(fields.GetProperty(Fields(fields)[0], sofNoCreate).GetName(), LoadText(kelo::devices::IDS_USER_FIELD_COMMENTS));

  CTestModelFull full;
  CKeloStorage all = Written(full);
  EXPECT_EQ(Sorted(ChildNames(all)),
            Sorted({"0000.Information", "Connections", "Parser", "Components", "0010Display", "2000.Clearing",
                    "0201.Evaluations", "3000.Output", "Counters", "1000.UserDefined"}));
  for (ULONG id : {8u, 4u, 13u, 16u, 19u, 20u, 22u})
    EXPECT_TRUE(Section(all, Section::Information).GetProperty(id, sofNoCreate).IsValid()) << id;
  EXPECT_EQ(Section(all, Section::Information).GetProperty(19, sofNoCreate).GetValueULong(), 2u);
  EXPECT_EQ(Ids(Section(all, Section::Clearing)), (std::vector<ULONG>{3, 6, 7, 4, 5}));
  CKeloStorage chart = Section(Section(all, Section::Display), Section::Chart);
  EXPECT_EQ(chart.GetProperty(4, sofNoCreate).GetValueULong(), 0xFFFFFFu);
  EXPECT_EQ(chart.GetProperty(6, sofNoCreate).GetValueULong(), 0xC0C0C0u);
}

TEST_F(DeviceBaseTest, SecondInitStorageKeepsWhatTheUserChangedAndRewritesMetadata) {
  CTestModelFull model;
  CKeloStorage storage = Written(model);
  CKeloStorage information = Section(storage, Section::Information);
  const CString folder = storage.GetProperty(5, sofNoCreate).Build();
  information.GetProperty(13).SetValueULong(0, false, true);
  information.GetProperty(13).SetName("spoilt");
  information.GetProperty(4).SetValueString("Steri 1", false, true);
  CKeloStorage chart = Section(Section(storage, Section::Display), Section::Chart);
  chart.GetProperty(4).SetValueULong(0x123456, false, true);
  chart.GetProperty(4).SetDisplay(0);
  CKeloStorage fields = Section(storage, Section::UserFields);
  fields.GetProperty(Fields(fields)[0]).SetValueString("note", false, true);
  CKeloStorage connections = storage.GetStorage(kelo::devices::kClassConnections);
  CKeloStorage entry = CKeloStorageEnumerator(connections.GetStorageEnumerator()).GetFirst();
  CKeloStorage parameters = entry.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kNameConnectionParameter);
  parameters.GetProperty(8).SetValueString("*.log", false, true);

  ASSERT_EQ(model.InitStorage(storage, nullptr), S_OK);

  EXPECT_EQ(storage.GetProperty(5, sofNoCreate).Build(), folder);
  EXPECT_EQ(information.GetProperty(13, sofNoCreate).GetValueULong(), 0u);
  EXPECT_EQ(information.GetProperty(13, sofNoCreate).GetName(), LoadText(kelo::devices::IDS_INFO_ACTIVATED));
  EXPECT_EQ(information.GetProperty(4, sofNoCreate).Build(), "Steri 1");
  EXPECT_EQ(chart.GetProperty(4, sofNoCreate).GetValueULong(), 0x123456u);
  EXPECT_EQ(chart.GetProperty(4, sofNoCreate).GetDisplay(), static_cast<ULONG>(spdDevice | spdRecord));
  ASSERT_EQ(Fields(fields).size(), 1u);
  EXPECT_EQ(fields.GetProperty(Fields(fields)[0], sofNoCreate).Build(), "note");
  ASSERT_EQ(ChildNames(connections).size(), 1u);
  EXPECT_EQ(parameters.GetProperty(8, sofNoCreate).Build(), "*.log");
  EXPECT_EQ(ChildNames(storage.GetStorage("Counters")).size(), 2u);
}

TEST_F(DeviceBaseTest, UpdateStorageMovesLabelPrintingAndKeepsOffsetsSigned) {
  CTestModelMinimal model;
  CKeloStorage storage = Written(model);
  ASSERT_TRUE(storage.RemoveStorage(SectionName(Section::Output)));
  CKeloStorage information = Section(storage, Section::Information);
  information.GetProperty(18).SetName("Labels");
  information.GetProperty(18).SetValueULong(0, false, true);
  information.GetProperty(13).SetName("Activated");
  information.GetProperty(7).SetValueString("old", false, true);
  CKeloStorage sensors = kelo::devices::CreateSection(storage, "0200.Sensors", SectionClass(Section::Sensors));
  struct Offset {
    CComVariant stored;
    VARTYPE vt;
    double expected;
  };
  CComVariant text(u"abc");
  const Offset offsets[] = {
      {CComVariant(-5), VT_R8, -5.0},
      {CComVariant(7, VT_UI4), VT_R8, 7.0},
      {CComVariant(2.5), VT_R8, 2.5},
      {text, VT_BSTR, 0.0},  // no number: left as it is
  };
  for (size_t i = 0; i < std::size(offsets); ++i) {
    CKeloStorage sensor = sensors.CreateStorage(("Sensor0" + std::to_string(i)).c_str());
    sensor.GetProperty(14).SetValue(offsets[i].stored, false, true);
  }

  EXPECT_TRUE(model.UpdateStorage(storage));
  CManagedObjectPtr<CKeloStoreOutput> output = CKeloStoreDevice(storage).GetOutput(false, false);
  ASSERT_TRUE(output);
  CManagedObjectPtr<CKeloStoreOutputOptionsKeloLabel> labels = output->GetLabelPrint(false, false);
  ASSERT_TRUE(labels);
  EXPECT_FALSE(labels->GetLabels());
  EXPECT_FALSE(information.GetProperty(18, sofNoCreate).IsValid());
  EXPECT_FALSE(information.GetProperty(7, sofNoCreate).IsValid());
  for (size_t i = 0; i < std::size(offsets); ++i) {
    SCOPED_TRACE(i);
    CKeloProperty offset = sensors.GetStorage(("Sensor0" + std::to_string(i)).c_str()).GetProperty(14, sofNoCreate);
    EXPECT_EQ(offset.GetValue().vt, offsets[i].vt);
    if (offsets[i].vt == VT_R8) {
      EXPECT_DOUBLE_EQ(offset.GetValue().dblVal, offsets[i].expected);
    }
  }

  // A second run finds nothing more to do.
  CKeloStorage snapshot = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(snapshot.AddCopyOf(storage, true));
  EXPECT_TRUE(model.UpdateStorage(storage));
  EXPECT_TRUE(storage.Compare(snapshot.GetStorage(storage.GetName()), nullptr));
}

TEST_F(DeviceBaseTest, UpdateStorageSealsTheProtocolSecretsOfAnOlderStorage) {
  kelo::crypto::testing::InstallationKeyGuard key;
  CTestModelMinimal model;
  CKeloStorage storage = Written(model);
  CManagedObjectPtr<CKeloStoreDeviceConnection> connection = CKeloStoreDevice(storage).GetConnection(true, false);
  ASSERT_TRUE(connection);
  auto parameters = connection->GetProtocolParameters(0, true, false);
  ASSERT_TRUE(parameters);
  CKeloStorage section = parameters->GetStorage();
  const std::pair<ULONG, const char*> clear[] = {{9, "password"}, {20, "0815"}, {21, "token"}, {30, "session"}};
  for (const auto& [id, text] : clear) ASSERT_TRUE(section.CreateProperty(id).SetValueString(text, false, true));
  ASSERT_TRUE(section.CreateProperty(8).SetValueString("user", false, true));

  EXPECT_TRUE(model.UpdateStorage(storage));
  for (const auto& [id, text] : clear) {
    SCOPED_TRACE(id);
    CKeloProperty property = section.GetProperty(id, sofNoCreate);
    EXPECT_TRUE(kelo::store::IsSealedSecretText(CString(property.GetValue().bstrVal)));
    EXPECT_NE(property.GetFlags() & spfSecure, 0u);
    EXPECT_EQ(parameters->GetSecret(id), text);
  }
  EXPECT_EQ(section.GetProperty(8, sofNoCreate).Build(), "user");
}

// Values compared by type and content: the variant's own comparison finds
// no two unsigned numbers equal.
bool SameValue(const CComVariant& a, const CComVariant& b) {
  if (a.vt != b.vt) return false;
  switch (a.vt) {
    case VT_BSTR:
      return CString(a.bstrVal) == CString(b.bstrVal);
    case VT_I4:
      return a.lVal == b.lVal;
    case VT_UI4:
      return a.ulVal == b.ulVal;
    default:
      return false;
  }
}

// A model that starts its entries in each way a description can.
class CDescribedModel : public CTestModelMinimal {
 public:
  void DescribeInformation(InfoDescription& description) override {
    CTestModelMinimal::DescribeInformation(description);
    description.Show(Info::kCompany, 0, InfoValue::Text("Maker", true));
    description.Show(Info::kLocation, 0, InfoValue::Text("", false));
    description.Show(Info::kDeviceName, 0, InfoValue::TextOf(kelo::devices::IDS_USER_FIELD_COMMENTS, false));
    description.Show(Info::kVariant, 0, InfoValue::Signed(-2, true));
    description.Show(Info::kModelValue, 0, InfoValue::Unsigned(1, false));
    InfoEntry& type = description.Show(Info::kType, kelo::devices::IDS_INFO_MESSAGE, InfoValue::Text("Type", true));
    type.look.flags = spfReadOnly;
    type.editable = true;
    description.Show(Info::kKeloId, kelo::devices::IDS_INFO_MESSAGE);
  }
};

TEST_F(DeviceBaseTest, DescribingAgainRewritesForcedValuesAndKeepsTheOthers) {
  CDescribedModel model;
  CKeloStorage storage = Written(model);
  CKeloStorage information = Section(storage, Section::Information);
  struct Case {
    ULONG id;
    CComVariant first;
    CComVariant user;
    CComVariant after;
  };
  const CString name_default = LoadText(kelo::devices::IDS_USER_FIELD_COMMENTS);
  const Case cases[] = {
      {kelo::devices::kInfoCompany, CComVariant(u"Maker"), CComVariant(u"Other"), CComVariant(u"Maker")},
      {kelo::devices::kInfoLocation, CComVariant(u""), CComVariant(u"Hall 2"), CComVariant(u"Hall 2")},
      {kelo::devices::kInfoDeviceName, CComVariant(CComBSTR(name_default).m_str), CComVariant(u"Steri"),
       CComVariant(u"Steri")},
      {kelo::devices::kInfoVariant, CComVariant(-2), CComVariant(7), CComVariant(-2)},
      {kelo::devices::kInfoModelValue, CComVariant(1u), CComVariant(3u), CComVariant(3u)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(SameValue(information.GetProperty(c.id, sofNoCreate).GetValue(), c.first));
    information.GetProperty(c.id).SetValue(c.user, false, true);
  }

  ASSERT_EQ(model.InitStorage(storage, nullptr), S_OK);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(SameValue(information.GetProperty(c.id, sofNoCreate).GetValue(), c.after));
  }
  // The model's caption wins over the base's; an editable entry is an edit
  // control and not read-only, whatever the looks before said.
  CKeloProperty type = information.GetProperty(kelo::devices::kInfoType, sofNoCreate);
  EXPECT_EQ(type.GetName(), LoadText(kelo::devices::IDS_INFO_MESSAGE));
  EXPECT_EQ(type.GetControl(), static_cast<ULONG>(spcEdit));
  EXPECT_EQ(type.GetFlags() & spfReadOnly, 0u);
  EXPECT_EQ(information.GetProperty(kelo::devices::kInfoKeloId, sofNoCreate).GetName(),
            LoadText(kelo::devices::IDS_INFO_MESSAGE));
  // An entry the model does not show is still written on request.
  EXPECT_FALSE(information.GetProperty(kelo::devices::kInfoAlarm, sofNoCreate).IsValid());
  EXPECT_TRUE(model.WriteInfoEntry(kelo::devices::Info::kAlarm, information.CreateProperty(kelo::devices::kInfoAlarm)));
  EXPECT_EQ(information.GetProperty(kelo::devices::kInfoAlarm, sofNoCreate).GetFlags(),
            static_cast<ULONG>(spfVolatile));
}

TEST_F(DeviceBaseTest, InitSectionsByHint) {
  CTestModelMinimal model;
  struct Case {
    ULONG hint;
    HRESULT result;
    size_t sections;
  };
  for (const Case& c : {Case{0, S_OK, 7}, Case{1, S_OK, 2}, Case{2, E_NOTIMPL, 0}}) {
    SCOPED_TRACE(c.hint);
    CKeloStorage storage = list_.CreateUniqueStorage();
    EXPECT_EQ(model.InitSections(c.hint, storage), c.result);
    EXPECT_EQ(ChildNames(storage).size(), c.sections);
  }
  EXPECT_EQ(model.Refresh(CComVariant(1), list_), E_NOTIMPL);
}

}  // namespace
