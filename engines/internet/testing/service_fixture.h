// What the internet engine's tests stand on: the stand-in service on
// loopback (plain HTTP, HTTPS with a certificate for 127.0.0.1, HTTPS with a
// certificate for another name), settings in a registry key of the test's
// own, and a sink that records the progress reports and cancels on demand.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "engines/internet/engine_internet_interfaces.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "engines/internet/testing/service_process.h"
#include "engines/internet/testing/test_certificate.h"

extern char** environ;

namespace internet_test {

namespace fs = std::filesystem;

inline std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

class Services : public ::testing::Environment {
 public:
  void SetUp() override {
    char pattern[] = "/tmp/kelo_engine_internet_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir = pattern;
    // The user key of sealed secrets lives below here; no proxy stands
    // between the engine and loopback.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"})
      unsetenv(name);
    MakeCertificate("good", "IP:127.0.0.1");
    MakeCertificate("other", "DNS:service.invalid");
    ASSERT_TRUE(http.Start(dir / "http.log", {}));
    ASSERT_TRUE(https.Start(dir / "https.log", {Pem("good", "cert"), Pem("good", "key")}));
    ASSERT_TRUE(https_other_name.Start(dir / "other.log", {Pem("other", "cert"), Pem("other", "key")}));
  }
  void TearDown() override {
    http.Stop();
    https.Stop();
    https_other_name.Stop();
    fs::remove_all(dir);
  }

  static std::string Pem(const std::string& name, const std::string& kind) { return CertificatePem(dir, name, kind); }

  static inline fs::path dir;
  static inline ServiceProcess http, https, https_other_name;

 private:
  static void MakeCertificate(const std::string& name, const std::string& alt_name) {
    ASSERT_TRUE(MakeTestCertificate(dir, name, alt_name)) << "openssl made no certificate";
  }
};

// The settings key of one test, below a registry base of its own.
class Settings {
 public:
  Settings() : base_(u"software\\kelo-tests\\internet-" + kelo::text::ToUtf16(std::to_string(getpid()))) {
    RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
    const std::u16string path = base_ + u"\\Internet\\Url";
    RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr);
  }
  ~Settings() {
    RegCloseKey(key_);
    RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
  }
  const std::u16string& base() const { return base_; }

  void Text(const std::u16string& name, const std::string& value) {
    const std::u16string text = kelo::text::Utf8ToUtf16(value);
    RegSetValueExW(key_, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * 2));
  }
  void Binary(const std::u16string& name, const std::vector<BYTE>& value) {
    RegSetValueExW(key_, name.c_str(), 0, REG_BINARY, value.data(), static_cast<DWORD>(value.size()));
  }
  // The service at `port` with the path and the test CA. The time-outs are
  // generous: on a loaded machine even a loopback connect can take a while,
  // and only the tests of the time-outs themselves want them short.
  void Service(const std::string& scheme, int port, const std::string& path) {
    Text(u"Scheme", scheme);
    Text(u"Host", "127.0.0.1");
    Text(u"Port", std::to_string(port));
    Text(u"Path", path);
    TimeOuts(kGenerousTimeOutMs, kGenerousTimeOutMs);
    Text(u"CertificateAuthority", Services::Pem("good", "cert"));
  }
  void TimeOuts(unsigned connect_ms, unsigned receive_ms) {
    Text(u"ConnectTimeout", std::to_string(connect_ms));
    Text(u"ReceiveTimeout", std::to_string(receive_ms));
  }
  static constexpr unsigned kGenerousTimeOutMs = 20000;

 private:
  std::u16string base_;
  HKEY key_ = nullptr;
};

struct Report {
  LONG type;
  ULONG value;
  bool operator==(const Report&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Report& r) {
  return out << "(" << r.type << ", " << (r.value == kelo::engines::kProgressEnd ? std::string("end")
                                                                                  : std::to_string(r.value))
             << ")";
}

// Records OnProgress and answers false to the report numbered cancel_at.
class CProgressSink : public ComObject<IDispatch> {
 public:
  std::vector<Report> reports;
  std::optional<std::size_t> cancel_at;

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != kelo::engines::DISPID_INTERNET_ENGINE_EVENT_ON_PROGRESS || params->cArgs != 4) return E_FAIL;
    EXPECT_EQ(params->rgvarg[3].vt, VT_I4);
    EXPECT_EQ(params->rgvarg[2].vt, VT_UI4);
    EXPECT_EQ(params->rgvarg[1].vt, VT_EMPTY);
    EXPECT_EQ(params->rgvarg[0].vt, VT_BYREF | VT_VARIANT);
    reports.push_back({params->rgvarg[3].lVal, params->rgvarg[2].ulVal});
    if (cancel_at && reports.size() - 1 == *cancel_at) {
      params->rgvarg[0].pvarVal->vt = VT_BOOL;
      params->rgvarg[0].pvarVal->boolVal = VARIANT_FALSE;
    }
    return S_OK;
  }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == kelo::engines::DIID__IEngineInternetEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

// A VARIANT that clears itself.
struct Variant : VARIANT {
  Variant() { VariantInit(this); }
  Variant(const Variant&) = delete;
  ~Variant() { VariantClear(this); }
  static void Text(VARIANT& v, const std::u16string& text) {
    VariantClear(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  }
  static void Bytes(VARIANT& v, const std::string& bytes) {
    VariantClear(&v);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    void* data = nullptr;
    SafeArrayAccessData(v.parray, &data);
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    SafeArrayUnaccessData(v.parray);
  }
  std::string AsBytes() const {
    if (vt != (VT_ARRAY | VT_UI1)) return "<not bytes>";
    LONG low = 0, high = -1;
    SafeArrayGetLBound(parray, 1, &low);
    SafeArrayGetUBound(parray, 1, &high);
    void* data = nullptr;
    SafeArrayAccessData(parray, &data);
    std::string out(static_cast<const char*>(data), static_cast<std::size_t>(high - low + 1));
    SafeArrayUnaccessData(parray);
    return out;
  }
  std::string AsText() const {
    if (vt != VT_BSTR) return "<not text>";
    return kelo::text::Utf16ToUtf8(std::u16string_view(bstrVal, SysStringLen(bstrVal)));
  }
};

// Parameter rows (type, value) as the two-dimensional array callers give.
inline void ParameterRows(VARIANT& v, const std::vector<std::pair<LONG, std::u16string>>& rows) {
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(rows.size()), 0}, {2, 0}};  // rows, then columns
  v.vt = VT_ARRAY | VT_VARIANT;
  v.parray = SafeArrayCreate(VT_VARIANT, 2, bounds);
  for (LONG r = 0; r < static_cast<LONG>(rows.size()); ++r) {
    Variant type, value;
    type.vt = VT_I4;
    type.lVal = rows[r].first;
    Variant::Text(value, rows[r].second);
    LONG at_type[] = {r, 0}, at_value[] = {r, 1};
    SafeArrayPutElement(v.parray, at_type, &type);
    SafeArrayPutElement(v.parray, at_value, &value);
  }
}

}  // namespace internet_test
