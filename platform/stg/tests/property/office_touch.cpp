// Opens an office document, prints what its summary and user-defined
// properties read as, changes one unrelated value in each set and commits.
// Usage: <document>
// Output, one value a line: <set> TAB <id or name> TAB <vt> TAB <text as UTF-8>;
// then "read" TAB <set> TAB <HRESULT of the read> for each set.
#include <cstdio>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/task_memory.h"
#include "platform/stg/compound_file.h"
#include "platform/stg/prop_variant.h"
#include "platform/stg/property_set_name.h"
#include "platform/stg/property_set_storage.h"
#include "platform/text/code_page.h"

namespace {

constexpr DWORD kMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr PROPID kCharCount = 16;  // of the summary set

std::string Utf8(const OLECHAR* text) { return kelo::text::Utf16ToUtf8(text ? text : u""); }

// The texts a value holds, for the printout.
std::string Text(const PROPVARIANT& v) {
  switch (v.vt) {
    case VT_LPSTR: return kelo::text::AnsiToUtf8(v.pszVal ? v.pszVal : "");
    case VT_LPWSTR: return Utf8(v.pwszVal);
    case VT_BSTR: return Utf8(v.bstrVal);
    case VT_I4: return std::to_string(v.lVal);
    case VT_CF: return "clipboard data of " + std::to_string(v.pclipdata ? v.pclipdata->cbSize : 0) + " bytes";
    default: return "";
  }
}

void Print(const char* set, const std::string& key, const PROPVARIANT& v) {
  std::printf("%s\t%s\t%d\t%s\n", set, key.c_str(), v.vt, Text(v).c_str());
}

bool Check(HRESULT hr, const char* what) {
  if (SUCCEEDED(hr)) return true;
  std::fprintf(stderr, "%s failed: 0x%08X\n", what, static_cast<unsigned>(hr));
  return false;
}

PROPSPEC Id(PROPID id) {
  PROPSPEC s{};
  s.ulKind = PRSPEC_PROPID;
  s.propid = id;
  return s;
}

// The usual summary read: ids 2 to 19 in one call.
bool TouchSummary(IPropertySetStorage* sets) {
  CComPtr<IPropertyStorage> summary;
  if (!Check(sets->Open(FMTID_SummaryInformation, kMode, &summary), "opening the summary")) return false;
  PROPSPEC specs[18];
  PROPVARIANT values[18];
  for (PROPID id = 2; id <= 19; ++id) specs[id - 2] = Id(id);
  HRESULT hr = summary->ReadMultiple(18, specs, values);
  std::printf("read\tsummary\t0x%08X\n", static_cast<unsigned>(hr));
  for (int i = 0; i < 18 && SUCCEEDED(hr); ++i)
    if (values[i].vt != VT_EMPTY) Print("summary", std::to_string(specs[i].propid), values[i]);
  FreePropVariantArray(18, values);
  PROPSPEC count = Id(kCharCount);
  PROPVARIANT changed{};
  changed.vt = VT_I4;
  changed.lVal = 4242;
  return Check(summary->WriteMultiple(1, &count, &changed, PID_FIRST_USABLE), "writing the summary") &&
         Check(summary->Commit(STGC_DEFAULT), "committing the summary");
}

bool TouchUserDefined(IPropertySetStorage* sets) {
  CComPtr<IPropertyStorage> user;
  if (!Check(sets->Open(FMTID_UserDefinedProperties, kMode, &user), "opening the user-defined set")) return false;
  CComPtr<IEnumSTATPROPSTG> e;
  if (!Check(user->Enum(&e), "listing the user-defined set")) return false;
  STATPROPSTG st;
  HRESULT result = S_OK;
  while (e->Next(1, &st, nullptr) == S_OK) {
    PROPSPEC spec = Id(st.propid);
    PROPVARIANT v{};
    if (HRESULT hr = user->ReadMultiple(1, &spec, &v); FAILED(hr)) result = hr;
    Print("user", st.lpwstrName ? Utf8(st.lpwstrName) : std::to_string(st.propid), v);
    PropVariantClear(&v);
    CoTaskMemFree(st.lpwstrName);
  }
  std::printf("read\tuser\t0x%08X\n", static_cast<unsigned>(result));
  PROPSPEC added{};
  added.ulKind = PRSPEC_LPWSTR;
  added.lpwstr = const_cast<LPOLESTR>(u"Kelo");
  PROPVARIANT seven{};
  seven.vt = VT_I4;
  seven.lVal = 7;
  return Check(user->WriteMultiple(1, &added, &seven, PID_FIRST_USABLE), "writing the user-defined set") &&
         Check(user->Commit(STGC_DEFAULT), "committing the user-defined set");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <document>\n", argv[0]);
    return 2;
  }
  std::u16string path = kelo::text::Utf8ToUtf16(argv[1]);
  CComPtr<IStorage> root;
  if (!Check(StgOpenStorage(path.c_str(), nullptr, STGM_TRANSACTED | kMode, nullptr, 0, &root), "opening")) return 1;
  CComPtr<IPropertySetStorage> sets;
  if (!Check(StgCreatePropSetStg(root, 0, &sets), "reaching the property sets")) return 1;
  bool ok = TouchSummary(sets) && TouchUserDefined(sets);
  sets.Release();
  return ok && Check(root->Commit(STGC_DEFAULT), "committing the file") ? 0 : 1;
}
