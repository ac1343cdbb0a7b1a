// Writes property-set streams of every type for the independent decoders:
// <folder>/unicode.bin, ansi.bin and summary.bin; and summary sets made on
// a Polish and a Greek installation: summary_1250.bin, summary_1253.bin.
#include <cstdio>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/stg/memory_stream.h"
#include "platform/stg/property_set_name.h"
#include "platform/stg/property_set_storage.h"
#include "platform/stg/tests/property/test_values.h"
#include "platform/text/code_page.h"

using namespace kelo::stg;

namespace {

constexpr FMTID kValueSet = {0x43C8F1C0, 0x11DD, 0x4438, {0x81, 0xC4, 0x32, 0x88, 0x0C, 0x6B, 0xB5, 0xB6}};

bool Save(IStream* stream, const std::string& path) {
  STATSTG st{};
  LARGE_INTEGER zero{};
  if (FAILED(stream->Stat(&st, STATFLAG_NONAME)) || FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr))) return false;
  std::vector<BYTE> bytes(static_cast<std::size_t>(st.cbSize.QuadPart));
  ULONG read = 0;
  if (FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Every sample value at ids 2, 3, ...; ids 2 and 3 also get names.
bool WriteAll(DWORD flags, const FMTID& fmtid, bool onlyClassic, const std::string& path) {
  CComPtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return false;
  CComPtr<IPropertyStorage> ps;
  if (FAILED(StgCreatePropStg(stream, fmtid, &test::kSomeClass, flags, 0, &ps))) return false;
  PROPID id = 2;
  for (const auto& sample : test::AllSampleValues()) {
    std::string label = sample.label;
    // The summary sample holds what every reader knows.
    if (onlyClassic && label != "i2" && label != "i4" && label != "lpstr" && label != "filetime" && label != "bool" &&
        label != "r8" && label != "ui4")
      continue;
    PROPSPEC spec{};
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = id++;
    PROPVARIANT v = sample.make();
    HRESULT hr = ps->WriteMultiple(1, &spec, &v, PID_FIRST_USABLE);
    PropVariantClear(&v);
    if (FAILED(hr)) return false;
  }
  if (!onlyClassic) {
    PROPID ids[] = {2, 3};
    LPOLESTR names[] = {const_cast<LPOLESTR>(u"Erste Gr\u00F6\u00DFe"), const_cast<LPOLESTR>(u"second")};
    if (FAILED(ps->WritePropertyNames(2, ids, names))) return false;
  }
  if (FAILED(ps->Commit(STGC_DEFAULT))) return false;
  return Save(stream, path);
}

// An ANSI summary set with a title in the language of the installation
// whose ANSI code page is `codePage`.
bool WriteTitle(UINT codePage, const std::u16string& title, const std::string& path) {
  if (!kelo::text::SetAnsiCodePage(codePage)) return false;
  CComPtr<IStream> stream;
  CComPtr<IPropertyStorage> ps;
  PROPSPEC spec{};
  spec.ulKind = PRSPEC_PROPID;
  spec.propid = 2;  // the title
  PROPVARIANT v{};
  v.vt = VT_BSTR;
  v.bstrVal = test::Bstr(title);
  const bool ok = SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
                  SUCCEEDED(StgCreatePropStg(stream, FMTID_SummaryInformation, &test::kSomeClass, PROPSETFLAG_ANSI,
                                             0, &ps)) &&
                  SUCCEEDED(ps->WriteMultiple(1, &spec, &v, PID_FIRST_USABLE)) && SUCCEEDED(ps->Commit(STGC_DEFAULT));
  PropVariantClear(&v);
  kelo::text::SetAnsiCodePage(kelo::text::kCodePageWindows1252);
  return ok && Save(stream, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::string folder = argv[1];
  bool ok = WriteAll(PROPSETFLAG_DEFAULT, kValueSet, false, folder + "/unicode.bin") &&
            WriteAll(PROPSETFLAG_ANSI, kValueSet, false, folder + "/ansi.bin") &&
            WriteAll(PROPSETFLAG_ANSI, FMTID_SummaryInformation, true, folder + "/summary.bin") &&
            WriteTitle(1250, u"Za\u017C\u00F3\u0142\u0107 g\u0119\u015Bl\u0105 ja\u017A\u0144",
                       folder + "/summary_1250.bin") &&
            WriteTitle(1253, u"\u0391\u03C0\u03BF\u03C3\u03C4\u03B5\u03AF\u03C1\u03C9\u03C3\u03B7",
                       folder + "/summary_1253.bin");
  return ok ? 0 : 1;
}
