// The request documents the controller sends to the main program's XML
// host: one fixed template per kind, its placeholders filled with escaped
// values, and the id the reply will repeat.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelo::controller::link {

enum class PramixRequestKind : std::int32_t {
  kDeviceList = 2001,
  kUserList = 2002,
  kGroupList = 2003,
  kRecordList = 2004,
  kDevice = 3001,
  kUser = 3002,
  kGroup = 3003,
  kRecord = 3004,
  kVerify = 3065,
  kUserFields = 3074,
  kGui = 3079,
  kCompany = 3099,
  kDeviceInformation = 4001,
  kProcessData = 4002,
  kClearing = 4003,
  kRelease = 6000,
};

// The storage classes of the main program's store model named in requests
// and replies.
namespace storage_class {
inline constexpr std::string_view kDeviceList = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
inline constexpr std::string_view kDevice = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr std::string_view kUserList = "{F6CA7404-EE46-49FD-9656-F3C000CAE104}";
inline constexpr std::string_view kUser = "{85C97C85-9B19-4DE6-8C68-FC1E1A5F3173}";
inline constexpr std::string_view kGroupList = "{5C1CB679-4A68-49DB-A734-7B8D1E5CAE53}";
inline constexpr std::string_view kGroup = "{663DE7A9-D47C-474D-B655-D28BD4EFA4E2}";
inline constexpr std::string_view kRecordList = "{52C0C906-99F9-40B1-8A5D-B200A3B0F678}";
inline constexpr std::string_view kRecord = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
inline constexpr std::string_view kDeviceInformation = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
inline constexpr std::string_view kProcessData = "{6F997261-A60A-482F-9245-E28D65718E72}";
inline constexpr std::string_view kClearing = "{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}";
inline constexpr std::string_view kUserFields = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";
inline constexpr std::string_view kOutputSection = "{C83002A0-EB69-42B2-BDE0-B27C93170D33}";
inline constexpr std::string_view kLabelPrinterOptions = "{CCD48A0F-2C8C-4356-9372-37FC850579DB}";
inline constexpr std::string_view kCompany = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
}  // namespace storage_class

// The text the connection replaces with one fresh GUID wherever it occurs.
inline constexpr std::string_view kGuidPlaceholder = "????????" "-" "????" "-" "????" "-" "????" "-" "????????????";

// Every placeholder replaced by the one GUID text.
std::string ReplaceGuidPlaceholder(std::string_view text, std::string_view guid);

class CPramixRequest {
 public:
  // Kinds without a subject are built at once; `counter` is the sender's
  // request counter, which every id takes a number from.
  CPramixRequest(std::string id_text, std::int32_t& counter, std::int32_t kind,
                 std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

  // The kind's template with `name` as its subject; without a name the id
  // carries the local time of `now` instead.
  void Build(std::string_view name,
             std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  // Every occurrence, with the value escaped.
  void ReplacePlaceholder(std::string_view placeholder, std::string_view value);
  void SetCredentials(std::string_view user, std::string_view password);
  // The release's user-field elements, which the caller builds with every
  // value already escaped: the one placeholder that takes markup.
  void SetUserFieldMarkup(std::string_view markup);

  std::int32_t kind() const { return kind_; }
  // Unescaped, as the reply repeats it.
  const std::string& id() const { return id_; }
  // Empty for a kind without a template.
  const std::string& text() const { return text_; }

 private:
  std::string id_text_;
  std::int32_t& counter_;
  std::int32_t kind_;
  std::string id_;
  std::string text_;
};

}  // namespace kelo::controller::link
