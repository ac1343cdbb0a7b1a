// The texts of the online service exchange: query keys and their values,
// the multipart form, the settings' value names and defaults, error texts.
#pragma once

#include <array>
#include <string_view>

#include "engines/internet/engine_internet_interfaces.h"

namespace kelo::internet {

inline constexpr std::string_view kAgentName = "Quorvane.Kelo.Engine.Internet";

// Query keys in the order they are appended.
struct QueryName {
  LONG id;
  std::string_view text;
};
inline constexpr std::array<QueryName, 4> kParameterKeys = {{
    {kelo::engines::iudptVersion, "Version"},
    {kelo::engines::iudptLanguage, "Lang"},
    {kelo::engines::iudptOem, "Oem"},
    {kelo::engines::iudptReference, "Ref"},
}};
inline constexpr std::string_view kTypeKey = "Type";
inline constexpr std::array<QueryName, 3> kTypeValues = {{
    {kelo::engines::iudtConfig, "Config"},
    {kelo::engines::iudtClearing, "Clearing"},
    {kelo::engines::iudtMsi, "Msi"},
}};
inline constexpr std::string_view kModeKey = "Mode";
inline constexpr std::string_view kModeSwap = "Swap";
inline constexpr std::string_view kOverdriveKey = "Overdrive";
inline constexpr std::string_view kOverdriveOn = "1";

// The multipart form of an upload.
inline constexpr std::string_view kFormBoundary = "---------------------------723690991551375881941828858";
inline constexpr std::string_view kFormContentType = "multipart/form-data";
inline constexpr std::string_view kFilePartDisposition = "form-data";
inline constexpr std::string_view kFilePartName = "kelofile";
inline constexpr std::string_view kFilePartFileName = "Dummy";
inline constexpr std::string_view kFilePartContentType = "application/octet-stream";

// Settings: the key below the registry base, the value names and defaults.
inline constexpr std::u16string_view kDefaultRegistryBase = u"software\\quorvane\\kelo";
inline constexpr std::u16string_view kSettingsSubKey = u"Internet\\Url";
inline constexpr std::u16string_view kValueScheme = u"Scheme";
inline constexpr std::u16string_view kValueHost = u"Host";
inline constexpr std::u16string_view kValuePort = u"Port";
inline constexpr std::u16string_view kValuePath = u"Path";
inline constexpr std::u16string_view kValueUserName = u"UserName";
// Kept protected (see platform/crypto/secret_seal.h), never as plain text.
inline constexpr std::u16string_view kValuePassword = u"Password";
// Milliseconds, as text.
inline constexpr std::u16string_view kValueConnectTimeout = u"ConnectTimeout";
inline constexpr std::u16string_view kValueReceiveTimeout = u"ReceiveTimeout";
// A PEM file of the authorities that HTTPS servers are checked against, in
// place of the system's.
inline constexpr std::u16string_view kValueCertificateAuthority = u"CertificateAuthority";

inline constexpr std::string_view kDefaultScheme = "https:";
inline constexpr std::string_view kDefaultHost = "service.quorvane.com";
inline constexpr std::string_view kDefaultPath = "service.php";
inline constexpr unsigned kDefaultConnectTimeoutMs = 1000;
inline constexpr unsigned kDefaultReceiveTimeoutMs = 30000;
inline constexpr int kConnectTries = 3;
// Pieces in which the body is sent and the answer is reported.
inline constexpr std::size_t kPieceSize = 255;

// Error texts.
inline constexpr std::string_view kErrorUrlSyntax = "URL: Syntax error";
inline constexpr std::string_view kErrorHttpStatusFormat = "HTTP-Status: %lu";
inline constexpr std::string_view kErrorTimedOut = "The operation timed out";
inline constexpr std::size_t kMaxErrorMessage = 512;

}  // namespace kelo::internet
