// Documentation files of another maker: fixtures written by a script from
// the file layout, read to the device, its rows and its sensor samples
// through the reader, the storage interfaces and the file-system engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/atl/coledatetime.h"
#include "platform/com/class_factory.h"
#include "platform/com/task_memory.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/prop_variant.h"
#include "storage/filesystem/com_storage_variosoft.h"
#include "storage/filesystem/com_storage_variosoft_properties.h"
#include "storage/filesystem/file_vario.h"
#include "storage/filesystem/filesystem_interfaces.h"
#include "storage/filesystem/tests/xml_test_support.h"
#include "storage/filesystem/variosoft_recognizer.h"
#include "platform/contracts/storage_ids.h"

using kelo::filesystem::CComStorageVariosoft;
using kelo::filesystem::CFileVario;
using kelo::filesystem::CVariosoftProperty;
using kelo::filesystem::CVariosoftRecognizer;
using kelo::filesystem::IEngineFileSystem;
using kelo::filesystem::fsafSingleReader;

namespace {

using namespace kelo::filesystem;
using namespace kelo::filesystem::testing;
using kelo::storage::Attribute;
using kelo::storage::AttributeFmtid;
using kelo::storage::spcStatic;
using kelo::storage::spfReadOnly;
using kelo::storage::sptText;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

// Kinds 1, 3 and 0: the middle channel is of a kind no sensor shows.
constexpr const char* kRecord = R"({
  "interval": 2,
  "rows1": [["Seriennummer", "SN-4711"], ["Ger\u00e4t", "Autoklav"], ["Typ", "B"], ["", "skipped"],
            ["Standort", "ZSVA"], ["Status", "OK"], ["Bediener", "Meier"]],
  "rows2": [["Chargen-Nr.", "C-12"], ["Programm", "134 \u00b0C"], ["Notiz", "frei"]],
  "start": "10:00:00", "end": "09:30:00", "date": "05.03.24",
  "channels": [["Kammer", 1, 255], ["Extra", 3, 0], ["Druck", 0, 16711680]],
  "samples": [[12100, 7, -2], [12200, 7, 2100], [12300, 7, 3000], [12400, 7, -32768], [12500, 7, 400],
              [12600, 7, 500]]
})";

// The command goes through the shell with the spec in single quotes, so the JSON text may hold
// double quotes but no single quote. The ASSERT leaves this helper alone: a caller goes on after a
// failed script and fails later, on the file it then opens.
void WriteFixture(const fs::path& path, const std::string& spec) {
  const std::string command = std::string("/usr/bin/python3 " KELO_SOURCE_DIR
                                          "/storage/filesystem/tests/make_variosoft_file.py '") +
                              path.string() + "' '" + spec + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << spec;
}

// Open succeeds for damaged files too; the check of the content is IsVariosoft, so its result is
// the one a caller can vary. Both are EXPECTs, and the reader is returned even when they fail.
CManagedObjectPtr<CFileVario> Load(const fs::path& path, HRESULT expected = S_OK) {
  CManagedObjectPtr<CFileVario> file = MakeManaged<CFileVario>();
  EXPECT_EQ(file->Open(path.u16string().c_str()), S_OK);
  EXPECT_EQ(file->IsVariosoft(false), expected) << path;
  return file;
}

// An id that the map lacks gives VT_EMPTY, as does an attribute the property does not carry, so a
// test can check for absence by looking at vt.
CComVariant Attr(const VariosoftPropertyMap& map, ULONG id, CVariosoftProperty::Attribute a) {
  CComVariant value;
  auto it = map.find(id);
  if (it != map.end()) it->second->Get(a, &value);
  return value;
}

// The length is taken from the BSTR itself, not from the first zero character. A value of another
// type turns into a marker text, so the comparison fails with something readable instead of
// reading the wrong union member.
std::u16string Text(const CComVariant& value) {
  return value.vt == VT_BSTR ? std::u16string(value.bstrVal, SysStringLen(value.bstrVal)) : u"<not text>";
}

// gtest builds a new fixture object for every test, so each one works on a freshly written record,
// and the tests may add files to the directory without disturbing each other.
class VariosoftFile : public ::testing::Test {
 protected:
  void SetUp() override {
    record = dir.path / "record.dat";
    WriteFixture(record, kRecord);
  }
  TempDir dir;
  fs::path record;
};

// The section and id of a row come from its name, not from its place: "Status" stands in rows1 and
// "Chargen-Nr." in rows2, yet both land in the process data. Names without a place of their own
// become user fields, numbered on across both tables: "Bediener" of rows1 is 103, "Notiz" of rows2
// is 104.
TEST_F(VariosoftFile, ReadsTheRowsOfTheHeaderIntoTheirSections) {
  CManagedObjectPtr<CFileVario> file = Load(record);
  using P = CVariosoftProperty;
  // The map is held by reference, so the cases are valid only while the reader they were taken
  // from is alive.
  struct Case {
    const VariosoftPropertyMap& map;
    ULONG id;
    std::u16string name;
    std::u16string value;
  };
  const Case cases[] = {
      {file->GetInformation(), 10, u"Seriennummer", u"SN-4711"}, {file->GetInformation(), 4, u"Gerät", u"Autoklav"},
      {file->GetInformation(), 6, u"Typ", u"B"},                {file->GetInformation(), 9, u"Standort", u"ZSVA"},
      {file->GetProcessData(), 7, u"Status", u"OK"},            {file->GetProcessData(), 8, u"Chargen-Nr.", u"C-12"},
      {file->GetProcessData(), 9, u"Programm", u"134 °C"},      {file->GetUserFields(), 103, u"Bediener", u"Meier"},
      {file->GetUserFields(), 104, u"Notiz", u"frei"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(Attr(c.map, c.id, P::kName)), c.name) << c.id;
    EXPECT_EQ(Text(Attr(c.map, c.id, P::kValue)), c.value) << c.id;
    EXPECT_EQ(Attr(c.map, c.id, P::kType).ulVal, ULONG{sptText});
    EXPECT_EQ(Attr(c.map, c.id, P::kDisplay).ulVal, 0x1Cu);
  }
  EXPECT_EQ(Attr(file->GetInformation(), 10, P::kFlags).ulVal, ULONG{spfReadOnly});
  // Flags are set per property: the serial number is read-only, while "Typ" carries no flags
  // attribute at all, which is different from flags of 0.
  EXPECT_EQ(Attr(file->GetInformation(), 6, P::kFlags).vt, VT_EMPTY);
  EXPECT_EQ(Attr(file->GetInformation(), 6, P::kControl).ulVal, ULONG{spcStatic});
  // Captions of the sections that hold something.
  EXPECT_EQ(Text(Attr(file->GetInformation(), 3, P::kName)), u"Informazione");
  EXPECT_EQ(Text(Attr(file->GetProcessData(), 3, P::kName)), u"Dati del processo");
  EXPECT_EQ(Text(Attr(file->GetSensors(), 3, P::kName)), u"Sensori");
  EXPECT_EQ(Attr(file->GetUserFields(), 3, P::kDisplay).ulVal, 0x1Du);
  // The caption under id 3 plus the fields 103 and 104. The row with the empty name in rows1 is
  // dropped; had it been kept, it would show up here as a further entry.
  EXPECT_EQ(file->GetUserFields().size(), 3u);
}

TEST_F(VariosoftFile, ReadsTheSensorsOfTheKindsItTakes) {
  CManagedObjectPtr<CFileVario> file = Load(record);
  using P = CVariosoftProperty;
  // Three channels are in the file, but the one of kind 3 is left out. From here on a sensor has
  // two numbers: its index in this list and the index of its channel in the file. The pressure
  // sensor is 1 in the list and 2 in the file.
  ASSERT_EQ(file->GetSensorList().size(), 2u);
  const VariosoftPropertyMap& chamber = file->GetSensorList()[0];
  const VariosoftPropertyMap& pressure = file->GetSensorList()[1];
  EXPECT_EQ(Text(Attr(chamber, 8, P::kValue)), u"Kammer");
  EXPECT_EQ(Text(Attr(chamber, 3, P::kName)), u"Sensore 1");
  EXPECT_EQ(Text(Attr(pressure, 3, P::kName)), u"Sensore 3");  // counts the file's channels
  EXPECT_EQ(Attr(chamber, 12, P::kValue).dblVal, 0.01);
  EXPECT_EQ(Attr(pressure, 12, P::kValue).dblVal, 1.0);
  EXPECT_EQ(Text(Attr(chamber, 11, P::kFormat)), u"°C\n°F\n-");
  EXPECT_EQ(Text(Attr(pressure, 11, P::kFormat)), u"hPa\nkPa\nbar\nmbar\n-");
  // This is the third number of the channel's entry in the fixture, passed through unchanged.
  EXPECT_EQ(Attr(pressure, 16, P::kValue).ulVal, 16711680u);
  EXPECT_EQ(Attr(chamber, 17, P::kValue).boolVal, VARIANT_TRUE);
  EXPECT_EQ(Text(Attr(chamber, 4, P::kValue)), u"{7B7A5953-53FF-4547-AFE9-8E799370AC24}");
  EXPECT_EQ(Attr(chamber, 6, P::kValue).ulVal, 2u);  // a stream row is 2 bytes, as in the file
  CComVariant range = Attr(pressure, 18, P::kRange);
  ASSERT_EQ(range.vt, VT_ARRAY | VT_VARIANT);
  // Translates the list index into the file's channel index, the one ReadSample takes. Using the
  // list index there would read the skipped channel: row 0 would give 7 instead of -2.
  EXPECT_EQ(file->GetSensorChannel(1), std::optional<ULONG>(2));
  // The interval is given in seconds and kept as a fraction of a day, the unit of OLE dates: 2
  // seconds are 2 / 86400.
  EXPECT_EQ(Attr(file->GetSensors(), 4, P::kValue).dblVal, 2.0 / 86400.0);
  EXPECT_EQ(Attr(file->GetChart(), 6, P::kDefault).ulVal, 0xC0C0C0u);
  EXPECT_EQ(Text(Attr(file->GetDisplay(), 3, P::kName)), u"Display");

  LONG sample = 0;
  // The arguments are the file's channel, then the row, both counted from 0. Row 3 of channel 2 is
  // the lowest 16-bit value and must keep its sign. Row 6 and channel 3 are each one past the end
  // and are refused.
  ASSERT_TRUE(file->ReadSample(2, 0, sample));
  EXPECT_EQ(sample, -2);
  ASSERT_TRUE(file->ReadSample(2, 3, sample));
  EXPECT_EQ(sample, -32768);
  EXPECT_FALSE(file->ReadSample(2, 6, sample));
  EXPECT_FALSE(file->ReadSample(3, 0, sample));
  // The length is in bytes, not rows: six rows of 2 bytes for one channel.
  EXPECT_EQ(file->GetChannelLength(), 12u);
}

TEST_F(VariosoftFile, TurnsTimesAndDateIntoStartEndAndDuration) {
  struct Case {
    const char* start;
    const char* end;
    const char* date;
    std::optional<COleDateTime> start_value;
    std::optional<COleDateTime> end_value;
    std::optional<double> hours;
  };
  using T = COleDateTime;
  // An end before the start means the run passed midnight: 10:00 to 09:30 lasts 23.5 hours, though
  // the end value keeps the date of the file. Without an end the duration comes from the samples,
  // 6 rows of 600 seconds being one hour; without a start there is none. Two-digit years up to 69
  // belong to 2000, those from 70 on to 1900. Times or dates that cannot exist leave their
  // properties out.
  const Case cases[] = {
      {"10:00:00", "09:30:00", "05.03.24", T(2024, 3, 5, 10, 0, 0), T(2024, 3, 5, 9, 30, 0), 23.5},
      {"08:15:00", "", "31.12.99", T(1999, 12, 31, 8, 15, 0), std::nullopt, 6 * 600.0 / 3600.0},
      {"", "11:00:00", "1.1.2009", std::nullopt, T(2009, 1, 1, 11, 0, 0), std::nullopt},
      {"08:00:00", "09:00:00", "01.01.69", T(2069, 1, 1, 8, 0, 0), T(2069, 1, 1, 9, 0, 0), 1.0},
      {"08:00:00", "09:00:00", "01.01.70", T(1970, 1, 1, 8, 0, 0), T(1970, 1, 1, 9, 0, 0), 1.0},
      {"08:00:00", "09:00:00", "01.01.00", T(2000, 1, 1, 8, 0, 0), T(2000, 1, 1, 9, 0, 0), 1.0},
      {"25:00:00", "9:00", "31.02.24", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const fs::path path = dir.path / "times.dat";
    // The spec names no channels, so the rows hold no data; the sample count and the interval are
    // enough to work out a duration.
    WriteFixture(path, std::string(R"({"interval": 600, "sample_count": 6, "start": ")") + c.start +
                           R"(", "end": ")" + c.end + R"(", "date": ")" + c.date + "\"}");
    CManagedObjectPtr<CFileVario> file = Load(path);
    const VariosoftPropertyMap& data = file->GetProcessData();
    const std::string label = std::string(c.start) + "|" + c.end + "|" + c.date;
    auto value = [&](ULONG id) { return Attr(data, id, CVariosoftProperty::kValue); };
    // A value that could not be worked out must be missing from the map, not present with a zero,
    // which as an OLE date would read as a day in 1899.
    EXPECT_EQ(data.contains(4), c.start_value.has_value()) << label;
    EXPECT_EQ(data.contains(5), c.end_value.has_value()) << label;
    EXPECT_EQ(data.contains(6), c.hours.has_value()) << label;
    if (c.start_value) {
      // Dates are compared as days, so the tolerance of 1e-9 is less than a tenth of a
      // millisecond. It absorbs the rounding of the time fraction.
      EXPECT_NEAR(value(4).dblVal, *c.start_value, 1e-9) << label;
    }
    if (c.end_value) {
      EXPECT_NEAR(value(5).dblVal, *c.end_value, 1e-9) << label;
    }
    if (c.hours) {
      // The duration is a fraction of a day as well; 23.5 hours are stored as 23.5 / 24.
      EXPECT_NEAR(value(6).dblVal * 24.0, *c.hours, 1e-9) << label;
    }
    if (c.start_value) {
      EXPECT_EQ(Text(Attr(data, 4, CVariosoftProperty::kFormat)), u"%d.%m.%Y %H:%M:%S");
    }
  }
}

// Each damaged file is tried twice, with the reader directly and through the engine, since the
// engine must pass the refusal on and not take the file for some other kind of storage. The bytes
// are compared afterwards because a failed open must not repair, replace or empty the file.
TEST_F(VariosoftFile, RefusesDamagedFilesAndLeavesThemUntouched) {
  // Two channels make a row of 4 bytes. With 4294967295 rows the samples would take 17179869180
  // bytes, a size that does not fit in 32 bits, so the check against the file's length has to be
  // made in a wider type.
  const std::string channels = R"("channels": [["A", 1, 0], ["B", 0, 0]], "interval": 1)";
  const std::string cases[] = {
      R"({"length": 7359})",                                                 // shorter than the header
      R"({"magic": "vsfx"})",                                                // another format
      R"({"format": 30101})",                                                // another version
      "{" + channels + R"(, "samples": [], "truncate": 100})",               // ends inside the channel table
      "{" + channels + R"(, "samples": [[1, 2], [3, 4]], "truncate": 1})",   // ends inside the samples
      "{" + channels + R"(, "samples": [[1, 2]], "sample_count": 4294967295})",  // more rows than bytes
      R"({"channel_count": 65535, "interval": 1})",                          // a table that is not there
  };
  CComPtr<IEngineFileSystem> engine;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComEngineFileSystem, engine), S_OK);
  for (const std::string& spec : cases) {
    const fs::path path = dir.path / "damaged.vsf";
    WriteFixture(path, spec);
    const std::string before = ReadAll(path);
    CManagedObjectPtr<CFileVario> file = MakeManaged<CFileVario>();
    ASSERT_EQ(file->Open(path.u16string().c_str()), S_OK);
    EXPECT_EQ(file->IsVariosoft(false), E_FAIL) << spec;
    // After a refusal the reader must not keep a length taken from the damaged header.
    EXPECT_EQ(file->GetChannelLength(), 0u);
    BSTR name = SysAllocString(path.u16string().c_str());
    CComPtr<IDispatch> storage;
    EXPECT_EQ(engine->OpenStorage(name, fsafSingleReader, &storage), E_FAIL) << spec;
    EXPECT_FALSE(storage);
    SysFreeString(name);
    // The comparison is made inside EXPECT_TRUE so that a failure prints the spec and not the
    // binary content of both files.
    EXPECT_TRUE(ReadAll(path) == before) << spec;
  }
}

// Without channels a row takes no bytes, so a count of 12 rows needs no data and the file is
// valid. The sections stay wholly empty, without even a caption and, for the sensors, without the
// interval, because captions are given to sections that hold something.
TEST_F(VariosoftFile, LoadsAFileWithoutChannelsOrTexts) {
  WriteFixture(dir.path / "bare.dat", R"({"sample_count": 12, "interval": 3})");
  CManagedObjectPtr<CFileVario> file = Load(dir.path / "bare.dat");
  for (const VariosoftPropertyMap* map : {&file->GetInformation(), &file->GetProcessData(), &file->GetUserFields(),
                                          &file->GetDisplay(), &file->GetChart(), &file->GetSensors()})
    EXPECT_TRUE(map->empty());
  EXPECT_TRUE(file->GetSensorList().empty());
}

// --- the storage objects ------------------------------------------------------

class VariosoftStorage : public VariosoftFile {
 protected:
  // The base must run first: it writes the record that is opened here. A fatal failure in either
  // part makes gtest skip the test body, so the tests can use root without checking it.
  void SetUp() override {
    VariosoftFile::SetUp();
    root = MakeComObject<CComStorageVariosoft>();
    BSTR name = SysAllocString(record.u16string().c_str());
    ASSERT_EQ(root->Open(name), S_OK);
    SysFreeString(name);
  }
  // A refused open gives back an empty pointer, so a call may be nested in another one only where
  // it is expected to succeed.
  CComPtr<IStorage> Child(IStorage* from, const char16_t* name, HRESULT expected = S_OK) {
    CComPtr<IStorage> child;
    EXPECT_EQ(from->OpenStorage(name, nullptr, 0, nullptr, 0, &child), expected)
        << std::string(name, name + std::char_traits<char16_t>::length(name));
    return child;
  }
  // Asks for one element at a time and stops at the first result that is not S_OK. The names
  // belong to the caller and are freed once copied. Streams do not appear here, although
  // OpenStream finds one for a sensor.
  static std::vector<std::u16string> Children(IStorage* storage) {
    CComPtr<IEnumSTATSTG> elements;
    EXPECT_EQ(storage->EnumElements(0, nullptr, 0, &elements), S_OK);
    std::vector<std::u16string> names;
    STATSTG st{};
    while (elements->Next(1, &st, nullptr) == S_OK) {
      EXPECT_EQ(st.type, STGTY_STORAGE);
      names.emplace_back(st.pwcsName);
      CoTaskMemFree(st.pwcsName);
    }
    return names;
  }
  // There is one property set for each attribute, and the id picks the property within it: the
  // name and the value of property 10 are read from two sets. A set that does not open gives
  // E_UNEXPECTED, so a test that expects E_FAIL knows the refusal came from the read itself. The
  // caller clears the value.
  static HRESULT ReadProperty(IStorage* storage, Attribute set, ULONG id, PROPVARIANT& value) {
    CComPtr<IPropertySetStorage> sets;
    storage->QueryInterface(&sets);
    CComPtr<IPropertyStorage> properties;
    if (FAILED(sets->Open(AttributeFmtid(set), 0, &properties))) return E_UNEXPECTED;
    PROPSPEC spec{};
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = id;
    return properties->ReadMultiple(1, &spec, &value);
  }
  CComPtr<CComStorageVariosoft> root;
};

TEST_F(VariosoftStorage, ShowsTheRecordTreeWithItsClasses) {
  STATSTG st{};
  ASSERT_EQ(root->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(std::u16string(st.pwcsName), record.u16string());
  EXPECT_EQ(st.clsid, kVariosoftDeviceClass);
  CoTaskMemFree(st.pwcsName);
  ASSERT_EQ(root->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.pwcsName, nullptr);

  using Names = std::vector<std::u16string>;
  EXPECT_EQ(Children(root), Names{u"Device"});
  CComPtr<IStorage> device = Child(root, u"Device");
  // The order is the storage's own and is not sorted by name: "0010Display" comes after
  // "0200.Sensors".
  EXPECT_EQ(Children(device),
            (Names{u"0000.Information", u"0020.ProcessData", u"0200.Sensors", u"0010Display", u"1000.UserDefined"}));
  EXPECT_EQ(Children(Child(device, u"0010Display")), Names{u"Chart"});
  // The names count the sensors shown, so the second is "Sensor2" even though its caption, which
  // counts the file's channels, is "Sensore 3".
  EXPECT_EQ(Children(Child(device, u"0200.Sensors")), (Names{u"Sensor1", u"Sensor2"}));
  // The chart is listed under the display, yet the device opens it directly: opening goes by name
  // and not by the place in the tree.
  EXPECT_TRUE(Children(Child(device, u"Chart")).empty());

  CComPtr<IStorage> sensor = Child(device, u"Sensor2");
  ASSERT_EQ(sensor->Stat(&st, STATFLAG_NONAME), S_OK);
  // Ties the class to a position in the element table, so reordering that table means changing
  // this index.
  EXPECT_EQ(st.clsid, kVariosoftElements[8].clsid);

  struct Case {
    const char16_t* name;
    HRESULT expected;
  };
  // A space before the number is accepted, the number must be at least 1, and case matters.
  // "Sensor9" opens although the record has two sensors; that it does not exist shows when a
  // property is read.
  const Case cases[] = {
      {u"0000.Information", S_OK}, {u"Sensor 2", S_OK}, {u"Sensor9", S_OK}, {u"Sensor0", E_FAIL},
      {u"Sensor", E_FAIL},         {u"SensorX", E_FAIL}, {u"device", E_FAIL}, {u"Other", E_FAIL},
  };
  CComPtr<IStorage> chart = Child(Child(device, u"0010Display"), u"Chart");
  for (const Case& c : cases) Child(chart, c.name, c.expected);  // any element opens any name
  IStorage* none = nullptr;
  EXPECT_EQ(root->OpenStorage(u"Device", nullptr, 0, nullptr, 0, nullptr), E_INVALIDARG);
  EXPECT_EQ(root->OpenStorage(nullptr, nullptr, 0, nullptr, 0, &none), E_FAIL);
  EXPECT_EQ(root->CreateStorage(u"New", 0, 0, 0, &none), E_NOTIMPL);
  EXPECT_EQ(root->DestroyElement(u"Device"), E_NOTIMPL);
  // Every change was refused as it was asked for: a commit has nothing left to write.
  EXPECT_EQ(root->Commit(0), S_OK);
}

TEST_F(VariosoftStorage, ReadsPropertiesByAttributeSet) {
  CComPtr<IStorage> information = Child(root, u"0000.Information");
  PROPVARIANT value;
  ASSERT_EQ(ReadProperty(information, Attribute::kValue, 10, value), S_OK);
  EXPECT_EQ(value.vt, VT_BSTR);
  EXPECT_EQ(std::u16string(value.bstrVal), u"SN-4711");
  PropVariantClear(&value);
  ASSERT_EQ(ReadProperty(information, Attribute::kDisplay, 10, value), S_OK);
  EXPECT_EQ(value.ulVal, 0x1Cu);

  CComPtr<IStorage> pressure = Child(root, u"Sensor 2");
  // The reader holds the range as a safe array of variants; it comes out here as a counted vector,
  // lower bound first. The bounds are not the extremes of the samples, which run from -32768 to
  // 3000.
  ASSERT_EQ(ReadProperty(pressure, Attribute::kRange, 18, value), S_OK);
  ASSERT_EQ(value.vt, VT_VECTOR | VT_VARIANT);
  ASSERT_EQ(value.capropvar.cElems, 2u);
  EXPECT_EQ(value.capropvar.pElems[0].dblVal, 400.0);
  EXPECT_EQ(value.capropvar.pElems[1].dblVal, 4000.0);
  PropVariantClear(&value);

  struct Case {
    const char16_t* element;
    Attribute set;
    ULONG id;
  };
  // These elements all open, and the read is what fails: an unknown id, an attribute the property
  // does not carry, an element without properties, and a sensor number beyond the list.
  const Case failing[] = {
      {u"0000.Information", Attribute::kValue, 99},  {u"0000.Information", Attribute::kChoices, 10},
      {u"0000.Information", Attribute::kInfo, 10},   {u"Device", Attribute::kValue, 3},
      {u"Sensor9", Attribute::kValue, 8},            {u"Sensor1", Attribute::kMask, 8},
  };
  for (const Case& c : failing)
    EXPECT_EQ(ReadProperty(Child(root, c.element), c.set, c.id, value), E_FAIL) << c.id;

  CComPtr<IPropertySetStorage> sets;
  information->QueryInterface(&sets);
  CComPtr<IPropertyStorage> properties;
  ASSERT_EQ(sets->Open(AttributeFmtid(Attribute::kName), 0, &properties), S_OK);
  PROPSPEC specs[2] = {{PRSPEC_PROPID, {10}}, {PRSPEC_PROPID, {4}}};
  PROPVARIANT values[2] = {};
  // Properties are read one per call; a request for two is refused as a whole, not answered in
  // part.
  EXPECT_EQ(properties->ReadMultiple(2, specs, values), E_INVALIDARG);
  PROPSPEC by_name{};
  by_name.ulKind = PRSPEC_LPWSTR;
  by_name.lpwstr = const_cast<LPOLESTR>(u"Typ");
  // "Typ" is the name of property 6 in this very set, but properties are found by id alone.
  EXPECT_EQ(properties->ReadMultiple(1, &by_name, values), E_FAIL);
  EXPECT_EQ(properties->WriteMultiple(1, specs, values, 2), E_NOTIMPL);

  CComPtr<IEnumSTATPROPSTG> ids;
  ASSERT_EQ(properties->Enum(&ids), S_OK);
  std::vector<PROPID> listed;
  STATPROPSTG entry{};
  // Like the read, the enumerator hands out one entry per call. The refused request must not move
  // it: the list below still begins with 3.
  EXPECT_EQ(ids->Next(2, &entry, nullptr), E_INVALIDARG);
  while (ids->Next(1, &entry, nullptr) == S_OK) listed.push_back(entry.propid);
  // Ids come in ascending order, not in the order of the file, where the serial number, id 10, is
  // the first row. Id 3 is the caption of the section.
  EXPECT_EQ(listed, (std::vector<PROPID>{3, 4, 6, 9, 10}));
}

TEST(VariosoftPropertyValue, TurnsArraysIntoVectors) {
  VARIANT texts;
  VariantInit(&texts);
  texts.vt = VT_ARRAY | VT_BSTR;
  texts.parray = SafeArrayCreateVector(VT_BSTR, 0, 3);
  BSTR* items = nullptr;
  SafeArrayAccessData(texts.parray, reinterpret_cast<void**>(&items));
  items[0] = SysAllocString(u"a");
  items[1] = SysAllocString(u"");
  items[2] = SysAllocString(u"c");
  SafeArrayUnaccessData(texts.parray);
  PROPVARIANT out;
  ASSERT_EQ(vario::ToPropertyValue(texts, out), S_OK);
  ASSERT_EQ(out.vt, VT_VECTOR | VT_BSTR);
  ASSERT_EQ(out.cabstr.cElems, 3u);
  EXPECT_EQ(std::u16string(out.cabstr.pElems[0]), u"a");
  // An empty text becomes a null pointer in the vector, so code that walks such a vector has to
  // expect null entries.
  EXPECT_EQ(out.cabstr.pElems[1], nullptr);
  PropVariantClear(&out);

  VARIANT empty;
  VariantInit(&empty);
  empty.vt = VT_ARRAY | VT_BSTR;
  empty.parray = SafeArrayCreateVector(VT_BSTR, 0, 0);
  // An array without elements is an error and not an empty vector; so is an array of an element
  // type that is not converted, such as VT_I4 below.
  EXPECT_EQ(vario::ToPropertyValue(empty, out), E_FAIL);
  VARIANT numbers;
  VariantInit(&numbers);
  numbers.vt = VT_ARRAY | VT_I4;
  numbers.parray = SafeArrayCreateVector(VT_I4, 0, 2);
  EXPECT_EQ(vario::ToPropertyValue(numbers, out), E_FAIL);
}

TEST_F(VariosoftStorage, StreamsGiveTheSampleOfTheRowTheyStandOn) {
  // Every call opens a stream of its own, with its own position, which the interleaved reads below
  // rely on.
  auto open = [&](const char16_t* name) {
    CComPtr<IStream> stream;
    EXPECT_EQ(root->OpenStream(name, nullptr, 0, 0, &stream), S_OK);
    return stream;
  };
  CComPtr<IStream> chamber = open(u"Sensor1");
  CComPtr<IStream> pressure = open(u"Sensor2");  // the file's third channel
  STATSTG st{};
  ASSERT_EQ(pressure->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(std::u16string(st.pwcsName), u"Sensor2");
  CoTaskMemFree(st.pwcsName);
  ASSERT_EQ(st.cbSize.QuadPart, 12u);  // six rows of 2 bytes

  auto seek = [](IStream* stream, LONGLONG to) {
    LARGE_INTEGER move{};
    move.QuadPart = to;
    ULARGE_INTEGER now{};
    HRESULT hr = stream->Seek(move, STREAM_SEEK_SET, &now);
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(now.QuadPart, static_cast<ULONGLONG>(to));
    }
    return hr;
  };
  // Reads of 4 bytes one after the other give the channel's rows in order.
  LONG value = 0;
  ULONG read = 0;
  std::vector<LONG> rows;
  // A read fills 4 bytes with a sample widened to a LONG but moves on by one row, which is 2
  // bytes. The stream of 12 bytes therefore gives six reads of 4 bytes, and its size divided by 4
  // is not the number of samples.
  while (pressure->Read(&value, 4, &read) == S_OK) {
    EXPECT_EQ(read, 4u);
    rows.push_back(value);
  }
  EXPECT_EQ(rows, (std::vector<LONG>{-2, 2100, 3000, -32768, 400, 500}));

  // Byte position p is row p / 2; interleaved streams keep their own rows.
  ASSERT_EQ(seek(chamber, 4), S_OK);
  // An odd position falls into the row it lies in: 5 / 2 is row 2, whose pressure is 3000.
  // Position 4 is the same row for the chamber, 12300.
  ASSERT_EQ(seek(pressure, 5), S_OK);
  LONG a = 0, b = 0;
  ASSERT_EQ(chamber->Read(&a, 4, &read), S_OK);
  ASSERT_EQ(pressure->Read(&b, 4, &read), S_OK);
  EXPECT_EQ(a, 12300);
  EXPECT_EQ(b, 3000);
  ASSERT_EQ(chamber->Read(&a, 4, &read), S_OK);
  EXPECT_EQ(a, 12400);
  ASSERT_EQ(seek(chamber, 10), S_OK);
  ASSERT_EQ(chamber->Read(&a, 4, &read), S_OK);
  EXPECT_EQ(a, 12600);  // sample 5, counted from 0
  // The end is reported as a failure, not as S_OK with fewer bytes or as S_FALSE.
  EXPECT_EQ(chamber->Read(&a, 4, &read), E_FAIL);  // past the last row

  struct Refused {
    const char* what;
    HRESULT (*call)(IStream*);
    HRESULT expected;
  } refused[] = {
      {"read of 2", [](IStream* s) { LONG v; return s->Read(&v, 2, nullptr); }, E_FAIL},
      {"read of 8", [](IStream* s) { LONG v[2]; return s->Read(v, 8, nullptr); }, E_FAIL},
      {"read of 0", [](IStream* s) { LONG v; return s->Read(&v, 0, nullptr); }, E_INVALIDARG},
      {"seek from here", [](IStream* s) { return s->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, nullptr); }, E_FAIL},
      {"seek beyond 32 bits",
       [](IStream* s) {
         LARGE_INTEGER far{};
         // The low 32 bits of this position are 0, so a seek that dropped the upper half would
         // quietly land on the first row instead of failing.
         far.QuadPart = LONGLONG{1} << 32;
         return s->Seek(far, STREAM_SEEK_SET, nullptr);
       },
       E_NOTIMPL},
      {"write", [](IStream* s) { LONG v = 0; return s->Write(&v, 4, nullptr); }, E_NOTIMPL},
  };
  for (const Refused& r : refused) EXPECT_EQ(r.call(chamber), r.expected) << r.what;

  CComPtr<IStream> none;
  // Stream names count the sensors shown, as the storages do; the file's third channel is
  // "Sensor2", and "Sensor3" does not exist.
  EXPECT_EQ(root->OpenStream(u"Sensor3", nullptr, 0, 0, &none), E_FAIL);  // no third sensor
  EXPECT_EQ(root->OpenStream(u"Chart", nullptr, 0, 0, &none), E_FAIL);
}

// --- through the file-system engine -------------------------------------------

TEST_F(VariosoftFile, OpensThroughTheEngineAsARecordTree) {
  CComPtr<IEngineFileSystem> engine;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComEngineFileSystem, engine), S_OK);
  const std::string before = ReadAll(record);
  // The same bytes under three extensions, ".xml" among them: the engine has to recognise the
  // record by its content, whatever the name suggests.
  for (const char* file : {"record.dat", "record.vsf", "record.xml"}) {
    const fs::path path = dir.path / file;
    if (path != record) fs::copy_file(record, path);
    BSTR name = SysAllocString(path.u16string().c_str());
    CComPtr<IDispatch> opened;
    ASSERT_EQ(engine->OpenStorage(name, fsafSingleReader, &opened), S_OK) << file;
    SysFreeString(name);
    CKeloStorage root(opened.Get());
    ASSERT_TRUE(root.IsValid());
    EXPECT_EQ(root.GetClass(), "{13A66127-23AF-4680-867E-3C06B57F0887}");
    CKeloStorage sensors = root.GetStorage("Device\\0200.Sensors");
    EXPECT_EQ(sensors.GetClass(), "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}");
    EXPECT_EQ(sensors.GetChildCount(), 2u);
    // A child can also be asked for by its class in braces instead of its name.
    CKeloStorage by_class = root.GetStorage("Device").GetStorage("{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}");
    EXPECT_EQ(by_class.GetName(), "0000.Information");

    // Samples as the sensor channel reads them: a 32-bit word at the step of property 6.
    CKeloStream samples = sensors.GetStorage("Sensor2").GetStream("Sensor2");
    ASSERT_TRUE(samples.IsValid());
    EXPECT_EQ(samples.GetSize(), 12u);
    ULONG value = 0;
    // The offset is in bytes, so row 3 is at 6. The word is read unsigned but holds the sample
    // with its sign extended, 0xFFFF8000, and the cast gives back -32768. Offset 12 is already
    // past the last row.
    ASSERT_TRUE(samples.ReadULong(value, 3 * 2));
    EXPECT_EQ(static_cast<LONG>(value), -32768);
    EXPECT_FALSE(samples.ReadULong(value, 6 * 2));
    EXPECT_FALSE(root.CreateStorage("New").IsValid());

    // Nothing of it is ever written: an untouched record commits, an edit is
    // refused at once or at the commit, never taken for kept.
    EXPECT_TRUE(root.Commit());
    CKeloStorage information = root.GetStorage("Device\\0000.Information");
    const bool taken = information.CreateProperty(30).SetValueString("edited", false, true);
    // Either refusal is accepted, at the edit or at the commit. What must not happen is that both
    // succeed, since the caller would then believe the edit was stored.
    EXPECT_FALSE(taken && root.Commit());
  }
  EXPECT_TRUE(ReadAll(record) == before);
}

TEST_F(VariosoftFile, RecognisesTheFileByItsHeaderOnly) {
  EXPECT_TRUE(CVariosoftRecognizer::IsDocumentationFile(record.u16string().c_str()));
  // The extension is the one of the real record, so the name cannot be what decides; a missing
  // file is likewise a plain false.
  WriteAll(dir.path / "other.dat", std::string(8000, 'x'));
  EXPECT_FALSE(CVariosoftRecognizer::IsDocumentationFile((dir.path / "other.dat").u16string().c_str()));
  EXPECT_FALSE(CVariosoftRecognizer::IsDocumentationFile((dir.path / "missing").u16string().c_str()));
  // The pointer starts as a value that is not null and is never followed, so the check below
  // proves that a failed Open sets it to null itself.
  IDispatch* storage = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(CVariosoftRecognizer::Open((dir.path / "other.dat").u16string().c_str(), fsafSingleReader, &storage),
            E_FAIL);
  EXPECT_EQ(storage, nullptr);
}

}  // namespace
