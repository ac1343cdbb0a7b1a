// The material-check job texts of request 252: one template whose
// placeholders (spelt as the controller reads them) are filled in one pass,
// every value through the job documents' escaping, so a typed or scanned
// text can neither close an element nor turn into another placeholder; the
// material keys of the lists; and the controller's word that a material
// was stored.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kelo::assign {

inline constexpr char kOptionPlaceholder[] = "#OPTION";
inline constexpr char kFormatPlaceholder[] = "#FORMAT";
inline constexpr char kMatIdPlaceholder[] = "#MATID";
inline constexpr char kScanCodePlaceholder[] = "#SCANCODE";
inline constexpr char kDescriptionPlaceholder[] = "#DESCRIPTION";
inline constexpr char kManIdPlaceholder[] = "#MANID";
inline constexpr char kManCodePlaceholder[] = "#MANUFACTUTRER_CODE";
inline constexpr char kManNamePlaceholder[] = "#MANUFACTUTRER_NAME";
inline constexpr char kManLinkPlaceholder[] = "#MANUFACTUTRER_LINK";

// Placeholder → value (unescaped); the others are sent as they stand.
using MaterialValues = std::map<std::string, std::string>;
std::string MaterialJobText(const MaterialValues& values);

// MatID#option#format#ManufacturerID#ManufacturerCode#ManufacturerLink.
struct MaterialKey {
  std::string mat_id;
  std::string option;
  std::string format;
  std::string manufacturer_id;
  std::string manufacturer_code;
  std::string link;
};
std::string JoinMaterialKey(const MaterialKey& key);
// The parts of a key; missing ones empty.
MaterialKey SplitMaterialKey(std::string_view key);
// The values of a list row's job text (transfer, drag, edit): the key's
// parts and the row's two texts.
MaterialValues RowJobValues(const MaterialKey& key, const std::string& description, const std::string& manufacturer);

// A store confirmed: the "error" attribute of the answer document, or a
// raw answer that is that word and nothing else.
bool MaterialStored(std::string_view raw_answer, const std::optional<std::string>& error_attribute);

}  // namespace kelo::assign
