/*
 * Compares one expected class with four independent sources: the ids table, the raw registry
 * entries, the ProgID lookup functions and a live object. ExpectRegistered runs these steps in
 * that order, after making sure that there is a table row to read. GUIDs are turned into braced
 * text before comparison, and lists are sorted, so neither enumeration order nor binary layout
 * matters. The class and category lookups depend on the registry directory, which a test
 * environment sets before the first test runs.
 */
#include "platform/contracts/tests/registered_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/com/categories.h"
#include "platform/com/class_factory.h"
#include "platform/com/class_store.h"
#include "platform/com/connection_point.h"
#include "platform/com/guid_text.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/provide_class_info.h"

namespace kelo::ids_test {
namespace {

using kelo::com::detail::ClassStore;

// Started on its own, the test program still reads the build's registry.
class BuildRegistry : public ::testing::Environment {
 public:
  // The last argument 0 keeps a value that is already set, so a caller can point the tests at
  // another registry.
  void SetUp() override { ::setenv("KELO_REGISTRY_DIR", KELO_BUILD_REGISTRY_DIR, 0); }
};
// Registered during static initialization, before main starts the tests. The framework takes
// ownership and deletes the object, so it must not be deleted here.
const auto* const g_registry = ::testing::AddGlobalTestEnvironment(new BuildRegistry);

// Turns each char into one UTF-16 unit, which is right for ASCII only. Registry keys, GUID texts
// and ProgIDs here are ASCII.
std::u16string U16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The way back from U16, one char per unit, with the same limit to ASCII.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// An absent value stays nullopt and is thus distinct from a present but empty text. The checks for
// an absent TypeLib rely on this.
std::optional<std::string> ReadText(const std::string& key, const std::string& name = {}) {
  std::optional<std::u16string> value = ClassStore::ReadText(U16(key), U16(name));
  if (!value) return std::nullopt;
  return Narrow(*value);
}

// Maps a null id to nullopt, so a table entry compares directly with the result of ReadText.
std::optional<std::string> TextOf(const GUID* guid) {
  if (guid == nullptr) return std::nullopt;
  return Text(*guid);
}

// Uses EXPECT because ASSERT needs a function returning void. After a failure the pointer is
// empty, and callers have to test it.
CComPtr<ICatInformation> CategoryManager() {
  CComPtr<ICatInformation> manager;
  EXPECT_EQ(CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_ALL, IID_ICatInformation,
                             reinterpret_cast<void**>(&manager)),
            S_OK);
  return manager;
}

// Takes no ownership and moves the enumerator to its end, so a second call on it would yield
// nothing. A null enumerator gives an empty list.
std::vector<std::string> Drain(IEnumGUID* guids) {
  std::vector<std::string> texts;
  GUID guid{};
  ULONG fetched = 0;
  while (guids != nullptr && guids->Next(1, &guid, &fetched) == S_OK && fetched == 1) texts.push_back(Text(guid));
  std::sort(texts.begin(), texts.end());
  return texts;
}

// Dereferences the row and its class id, so the table pointer must have been checked before.
void ExpectTableRow(const ExpectedClass& expected) {
  const ClassIdentity& row = *expected.table;
  EXPECT_EQ(Text(*row.clsid), expected.clsid);
  EXPECT_EQ(std::string(row.version_independent_prog_id), expected.prog_id);
  EXPECT_EQ(std::string(row.prog_id), std::string(expected.prog_id) + ".1");
  EXPECT_EQ(std::string(row.description), expected.description);
  // kOwnTypeLibrary is recognized by its address, not by its characters. As an inline variable it
  // has one address in the whole program; a separate literal "own" would be taken for a GUID text
  // and fail.
  if (expected.type_library == nullptr) {
    EXPECT_EQ(row.type_library, nullptr);
  } else if (expected.type_library != kOwnTypeLibrary) {
    EXPECT_EQ(TextOf(row.type_library), std::optional<std::string>(expected.type_library));
  } else {
    // No id is known here, so only its presence is required. ExpectRegistryEntries then compares
    // the value with the registry.
    EXPECT_NE(row.type_library, nullptr);
  }
}

void ExpectRegistryEntries(const ExpectedClass& expected) {
  const std::string versioned = std::string(expected.prog_id) + ".1";
  const std::string key = std::string("CLSID\\") + expected.clsid;
  EXPECT_EQ(ReadText(key), std::optional<std::string>(expected.description));
  EXPECT_EQ(ReadText(key + "\\ProgID"), versioned);
  EXPECT_EQ(ReadText(key + "\\VersionIndependentProgID"), std::optional<std::string>(expected.prog_id));
  EXPECT_EQ(ReadText(key + "\\InprocServer32", "ThreadingModel"), std::optional<std::string>("Both"));
  EXPECT_TRUE(ClassStore::KeyExists(U16(key + "\\Programmable")));
  const std::optional<std::string> library = ReadText(key + "\\TypeLib");
  if (expected.type_library == nullptr) {
    // Null demands that there is no TypeLib text at all; a leftover entry fails.
    EXPECT_EQ(library, std::nullopt);
  } else if (expected.type_library == kOwnTypeLibrary) {
    EXPECT_EQ(library, TextOf(expected.table->type_library));
  } else {
    EXPECT_EQ(library, std::optional<std::string>(expected.type_library));
  }
  EXPECT_EQ(ReadText(std::string(expected.prog_id) + "\\CurVer"), versioned);
  EXPECT_EQ(ReadText(versioned + "\\CLSID"), std::optional<std::string>(expected.clsid));

  // Copied to std::string first, since sorting the pointers would order them by address.
  std::vector<std::string> categories(expected.categories.begin(), expected.categories.end());
  std::sort(categories.begin(), categories.end());
  CComPtr<ICatInformation> manager = CategoryManager();
  ASSERT_TRUE(manager);
  CComPtr<IEnumGUID> implemented;
  EXPECT_EQ(manager->EnumImplCategoriesOfClass(Guid(expected.clsid), &implemented), S_OK);
  // The lists must match exactly, so an additional category fails just like an absent one.
  EXPECT_EQ(Drain(implemented), categories);
}

void ExpectProgIdsLeadToTheClass(const ExpectedClass& expected) {
  const GUID clsid = Guid(expected.clsid);
  for (const std::string& name : {std::string(expected.prog_id), std::string(expected.prog_id) + ".1"}) {
    CLSID found{};
    EXPECT_EQ(CLSIDFromProgID(U16(name).c_str(), &found), S_OK) << name;
    EXPECT_EQ(Text(found), expected.clsid) << name;
  }
  // The function allocates the text and the caller frees it. The ASSERT keeps Narrow from reading
  // a null pointer after a failure.
  LPOLESTR versioned = nullptr;
  ASSERT_EQ(ProgIDFromCLSID(clsid, &versioned), S_OK);
  EXPECT_EQ(Narrow(versioned), std::string(expected.prog_id) + ".1");
  CoTaskMemFree(versioned);
}

void ExpectAnswers(const ExpectedClass& expected) {
  CComPtr<IUnknown> object;
  ASSERT_EQ(CoCreateInstance(Guid(expected.clsid), nullptr, CLSCTX_ALL, IID_IUnknown,
                             reinterpret_cast<void**>(&object)),
            S_OK);
  // Only the result and the release matter here. Each COM interface starts with the IUnknown
  // methods, so an IUnknown pointer can hold any of them.
  for (const IID& iid : expected.interfaces) {
    CComPtr<IUnknown> face;
    EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(&face)), S_OK) << Text(iid);
  }
  if (!expected.connection_points.empty()) {
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(object->QueryInterface(&container), S_OK);
    for (const char* events : expected.connection_points) {
      CComPtr<IConnectionPoint> point;
      EXPECT_EQ(container->FindConnectionPoint(Guid(events), &point), S_OK) << events;
    }
  }
  if (expected.default_source != nullptr) {
    CComPtr<IProvideClassInfo2> info;
    ASSERT_EQ(object->QueryInterface(&info), S_OK);
    GUID source{};
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(Text(source), expected.default_source);
  }
}

}  // namespace

GUID Guid(const char* text) {
  std::optional<GUID> guid = kelo::com::ParseGuid(std::string_view(text));
  EXPECT_TRUE(guid.has_value()) << text;
  return guid.value_or(GUID_NULL);
}

std::string Text(const GUID& guid) { return kelo::com::GuidToString(guid); }

void ExpectRegistered(const ExpectedClass& expected) {
  SCOPED_TRACE(expected.prog_id);
  ASSERT_NE(expected.table, nullptr);
  ExpectTableRow(expected);
  ExpectRegistryEntries(expected);
  ExpectProgIdsLeadToTheClass(expected);
  ExpectAnswers(expected);
}

std::vector<std::string> RegisteredClassesOf(const char* category) {
  CComPtr<ICatInformation> manager = CategoryManager();
  if (!manager) return {};
  const CATID wanted = Guid(category);
  CComPtr<IEnumGUID> classes;
  // The count of -1 with a null array tells the category manager to ignore required categories, so
  // classes are selected by implemented category alone.
  EXPECT_EQ(manager->EnumClassesOfCategories(1, &wanted, static_cast<ULONG>(-1), nullptr, &classes), S_OK);
  std::vector<std::string> ours;
  for (const std::string& clsid : Drain(classes)) {
    std::optional<std::string> prog_id = ReadText("CLSID\\" + clsid + "\\ProgID");
    // Drain has sorted the ids and this filter keeps their order, so the result stays ascending. A
    // class without a ProgID is left out.
    if (prog_id && prog_id->starts_with("Quorvane.")) ours.push_back(clsid);
  }
  return ours;
}

std::string CategoryDescription(const char* category, LCID locale) {
  CComPtr<ICatInformation> manager = CategoryManager();
  if (!manager) return {};
  LPWSTR text = nullptr;
  // A category without a description for the locale is no test failure here; the caller sees an
  // empty string.
  if (manager->GetCategoryDesc(Guid(category), locale, &text) != S_OK) return {};
  std::string description = Narrow(text);
  CoTaskMemFree(text);
  return description;
}

}  // namespace kelo::ids_test
