// Writes a record-shaped tree through the storage objects, commits it and
// closes it, for the peer check that reads it back with olefile. The content
// follows fixed rules that record_check.py repeats.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/storage_ids.h"

using kelo::storage::IKeloStorage2;
using kelo::storage::IKeloStream;
using kelo::storage::IStorageCreator;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;

namespace {

using namespace kelo::storage;
using kelo::storage::IKeloProperty3;
using kelo::storage::IKeloStorage;
using kelo::storage::IKeloStorage2;
using kelo::storage::IKeloStream;
using kelo::storage::sofNone;
using kelo::storage::spcSpinner;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::speDevice;
using kelo::storage::spfGdpr;
using kelo::storage::spfMutable;
using kelo::storage::sptNumber;
using kelo::storage::spuValidate;

constexpr const char* kRecordClass = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
// The position in this list is also a number in the content: it goes into the section's class and
// values, and index 2 is the section that gets the sensors. Reordering the names changes the file.
const char* const kSections[] = {"0000.Information", "0020.ProcessData", "0200.Sensors", "0201.Evaluations",
                                 "2000.Clearing"};
constexpr int kSensors = 6;
constexpr int kSamples = 1000;
constexpr ULONG kFirstId = 2;
// With kFirstId this gives the ids 2 to 11 in every section.
constexpr ULONG kIdsPerSection = 10;

// Takes over the reference that an out parameter handed to the caller. QueryInterface adds a
// reference for the result and Release drops the one that came in, also when the query fails, so d
// must not be used afterwards. A null d gives an empty pointer.
template <class I>
CComPtr<I> Adopt(IDispatch* d) {
  CComPtr<I> out;
  if (d) {
    d->QueryInterface(I::kIid, reinterpret_cast<void**>(&out));
    d->Release();
  }
  return out;
}

bool Check(HRESULT hr, const char* what) {
  if (SUCCEEDED(hr)) return true;
  std::fprintf(stderr, "%s failed with %x\n", what, static_cast<unsigned>(hr));
  return false;
}

// The index fills the last two places as hexadecimal digits, so section 2 ends in 02.
std::string SectionClass(int section) {
  char text[64];
  std::snprintf(text, sizeof text, "{5EC70000-0000-4000-8000-0000000000%02X}", section);
  return text;
}

// The id modulo 3 picks the type, so each section holds all three kinds. In section 2, id 2 gives
// the double 2.5, id 3 the integer 2003 and id 4 a string starting "S2 value 4". The caller owns
// the result and must clear it.
VARIANT ValueOf(int section, ULONG id) {
  VARIANT v;
  VariantInit(&v);
  switch (id % 3) {
    case 0:
      v.vt = VT_I4;
      v.lVal = static_cast<LONG>(section * 1000 + id);
      break;
    case 1: {
      std::string text = "S" + std::to_string(section) + " value " + std::to_string(id) + " \xE4";
      v.vt = VT_BSTR;
      // The variant needs a string of its own, because the temporary CComBSTR frees its text at
      // the end of this statement.
      v.bstrVal = SysAllocString(CComBSTR(text.c_str()));
      break;
    }
    default:
      v.vt = VT_R8;
      v.dblVal = section + id / 4.0;
      break;
  }
  return v;
}

bool WriteAllAttributes(IKeloProperty3* p) {
  VARIANT def;
  VariantInit(&def);
  def.vt = VT_I4;
  def.lVal = -7;
  VARIANT from = def, to = def;
  to.lVal = 70;
  SAFEARRAY* texts = SafeArrayCreateVector(VT_BSTR, 0, 2);
  LONG at = 0;
  // SafeArrayPutElement stores a copy of the string, so a temporary is enough here.
  SafeArrayPutElement(texts, &at, CComBSTR("one"));
  at = 1;
  SafeArrayPutElement(texts, &at, CComBSTR("two"));
  VARIANT choices;
  // From here on the variant owns the array, and VariantClear below frees it together with its
  // strings.
  choices.vt = VT_ARRAY | VT_BSTR;
  choices.parray = texts;
  // The chain stops at the first call that fails, and Check prints which one it was. The result is
  // kept and not returned at once, so that the array is freed on both paths.
  bool ok = Check(p->SetFlags(spfMutable | spfGdpr), "SetFlags") && Check(p->SetType(sptNumber), "SetType") &&
            Check(p->SetControl(spcSpinner), "SetControl") && Check(p->SetFormat(CComBSTR("0\n1\n3\n,\n.\n1")), "SetFormat") &&
            Check(p->SetMask(CComBSTR("999")), "SetMask") && Check(p->SetDefault(def), "SetDefault") &&
            Check(p->SetRange(from, to), "SetRange") && Check(p->SetChoices(choices), "SetChoices") &&
            Check(p->SetDisplay(spdRecord | spdPrint), "SetDisplay") && Check(p->SetUi(spuValidate), "SetUi") &&
            Check(p->SetEdit(speDevice), "SetEdit") && Check(p->SetSequence(-4), "SetSequence") &&
            Check(p->SetInfo(CComBSTR("info text")), "SetInfo");
  VariantClear(&choices);
  return ok;
}

bool WriteSection(IKeloStorage* root, int index) {
  IDispatch* d = nullptr;
  // d is reused for every object made in this function. Each one must be adopted before the next
  // call overwrites the pointer, or its reference is lost.
  if (!Check(root->CreateStorage(CComBSTR(kSections[index]), sofNone, &d), "CreateStorage")) return false;
  CComPtr<IKeloStorage2> section = Adopt<IKeloStorage2>(d);
  if (!Check(section->SetClass(CComBSTR(SectionClass(index).c_str())), "SetClass")) return false;
  for (ULONG id = kFirstId; id < kFirstId + kIdsPerSection; ++id) {
    if (!Check(section->CreateProperty(id, sofNone, &d), "CreateProperty")) return false;
    CComPtr<IKeloProperty3> p = Adopt<IKeloProperty3>(d);
    VARIANT value = ValueOf(index, id);
    bool ok = Check(p->SetValue(value, VARIANT_FALSE), "SetValue") &&
              Check(p->SetName(CComBSTR(("Name " + std::to_string(id)).c_str())), "SetName");
    // Cleared before the early return below, so a failed call does not leak the string.
    VariantClear(&value);
    // Only the first property of a section gets the full set of attributes; the others have just a
    // value and a name.
    if (!ok || (id == kFirstId && !WriteAllAttributes(p))) return false;
  }
  if (index != 2) return true;
  for (int s = 0; s < kSensors; ++s) {
    if (!Check(section->CreateStorage(CComBSTR(("Sensor" + std::to_string(s)).c_str()), sofNone, &d), "sensor"))
      return false;
    CComPtr<IKeloStorage2> sensor = Adopt<IKeloStorage2>(d);
    if (!Check(sensor->CreateStream(CComBSTR("Samples"), sofNone, &d), "CreateStream")) return false;
    CComPtr<IKeloStream> samples = Adopt<IKeloStream>(d);
    VARIANT bytes;
    bytes.vt = VT_ARRAY | VT_UI1;
    // Four bytes for each sample, 4000 in all, because the loop below fills the byte array as
    // 32-bit words in the byte order of the machine.
    bytes.parray = SafeArrayCreateVector(VT_UI1, 0, kSamples * 4);
    auto* words = static_cast<ULONG*>(bytes.parray->pvData);
    // Every word tells its sensor and its place: sample 5 of sensor 2 is 200015. Samples stay
    // below 3000, so the ranges of two sensors never meet.
    for (int i = 0; i < kSamples; ++i) words[i] = static_cast<ULONG>(s * 100000 + i * 3);
    bool ok = Check(samples->Write(bytes, nullptr, nullptr), "Write");
    VariantClear(&bytes);
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Answers 2 for a wrong call, 1 when a storage call failed and 0 once the commit has succeeded.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <record file>\n", argv[0]);
    return 2;
  }
  CComPtr<IStorageCreator> creator;
  if (!Check(kelo::com::CreateInstance(CLSID_ComStorageCreator, creator), "CoCreateInstance")) return 1;
  IDispatch* d = nullptr;
  if (!Check(creator->CreateStorage(CComBSTR(argv[1]), smfSingleWriter, &d), "CreateStorage")) return 1;
  CComPtr<IKeloStorage2> root = Adopt<IKeloStorage2>(d);
  if (!Check(root->SetClass(CComBSTR(kRecordClass)), "SetClass")) return 1;
  for (int i = 0; i < static_cast<int>(std::size(kSections)); ++i)
    if (!WriteSection(root, i)) return 1;
  IDispatch* log = nullptr;
  if (!Check(root->CreateStream(CComBSTR("Log"), sofNone, &log), "CreateStream")) return 1;
  VARIANT text;
  VariantInit(&text);
  text.vt = VT_BSTR;
  text.bstrVal = SysAllocString(u"Cycle 17 started");
  bool ok = Check(Adopt<IKeloStream>(log)->Write(text, nullptr, nullptr), "Write");
  VariantClear(&text);
  // The commit comes last, after all sections and the log, so any earlier failure returns without
  // it.
  if (!ok || !Check(root->Commit(), "Commit")) return 1;
  return 0;
}
