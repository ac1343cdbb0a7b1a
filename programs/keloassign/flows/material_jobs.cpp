/*
 * Builds the XML job texts for materials and packs what identifies a material into one
 * '#'-separated key that a list row can carry. A row's key is split, RowJobValues pairs its parts
 * with placeholders, and MaterialJobText fills the template with them. The functions share no
 * state, but joining and splitting must agree on the order of the parts.
 */
#include "programs/keloassign/flows/material_jobs.h"

#include <array>

#include "kits/companion/jobs/job_document.h"

namespace kelo::assign {
namespace {

constexpr char kStoredWord[] = "MAT_OK";
constexpr std::string_view kJobTemplate =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?><OrlanData><MatCheckJob option='#OPTION' "
    "error='#ERROR'><Material format='#FORMAT'><MatID>#MATID</MatID><MatScanCode>#SCANCODE</MatScanCode>"
    "<MatDescription>#DESCRIPTION</MatDescription><ManufacturerID>#MANID</ManufacturerID><ManufacturerCode>"
    "#MANUFACTUTRER_CODE</ManufacturerCode><ManufacturerName>#MANUFACTUTRER_NAME</ManufacturerName>"
    "<ManufacturerLink>#MANUFACTUTRER_LINK</ManufacturerLink></Material></MatCheckJob></OrlanData>";

// Skips `index` separators and returns the text up to the next one: part 1 of "a#b#c" is "b". A
// key with too few parts gives an empty view. The view points into the caller's text.
std::string_view Part(std::string_view key, std::size_t index) {
  for (std::size_t at = 0; at < index; ++at) {
    const std::size_t hash = key.find('#');
    if (hash == std::string_view::npos) return {};
    key.remove_prefix(hash + 1);
  }
  return key.substr(0, key.find('#'));
}

}  // namespace

// Each round copies the text up to the next '#', then replaces a known placeholder or keeps the
// '#'. Filled values go straight to the output and are not searched again.
std::string MaterialJobText(const MaterialValues& values) {
  std::string text;
  std::string_view rest = kJobTemplate;
  while (!rest.empty()) {
    const std::size_t hash = rest.find('#');
    text += rest.substr(0, hash);
    if (hash == std::string_view::npos) break;
    rest.remove_prefix(hash);
    // The longest placeholder that starts here ("#MANID" is no prefix of
    // another, but "#MANUFACTUTRER_…" share theirs).
    const MaterialValues::value_type* filled = nullptr;
    for (const auto& entry : values)
      if (rest.substr(0, entry.first.size()) == entry.first && (!filled || entry.first.size() > filled->first.size()))
        filled = &entry;
    if (filled != nullptr) {
      text += kelo::controller::EscapeXmlText(filled->second);
      rest.remove_prefix(filled->first.size());
    } else {
      // No value was given for this place. Just the '#' is consumed, so the loop moves on and the
      // name after it is copied as plain text.
      text += '#';
      rest.remove_prefix(1);
    }
  }
  return text;
}

// The order of the parts is the one SplitMaterialKey reads by index. Empty parts keep their
// separators, so the positions hold.
std::string JoinMaterialKey(const MaterialKey& key) {
  return key.mat_id + "#" + key.option + "#" + key.format + "#" + key.manufacturer_id + "#" + key.manufacturer_code +
         "#" + key.link;
}

MaterialKey SplitMaterialKey(std::string_view key) {
  // The link is what follows the last separator; a key without any has only its mat_id.
  const std::size_t last = key.rfind('#');
  return {std::string(Part(key, 0)), std::string(Part(key, 1)), std::string(Part(key, 2)), std::string(Part(key, 3)),
          std::string(Part(key, 4)),
          last == std::string_view::npos ? std::string() : std::string(key.substr(last + 1))};
}

// There is no scan code in a row, so that placeholder stays in the job text.
MaterialValues RowJobValues(const MaterialKey& key, const std::string& description, const std::string& manufacturer) {
  return {{kOptionPlaceholder, key.option},          {kFormatPlaceholder, key.format},
          {kMatIdPlaceholder, key.mat_id},           {kManIdPlaceholder, key.manufacturer_id},
          {kManCodePlaceholder, key.manufacturer_code}, {kManLinkPlaceholder, key.link},
          {kDescriptionPlaceholder, description},    {kManNamePlaceholder, manufacturer}};
}

// An attribute that is present decides alone, even when empty; the raw text counts only without
// one. Both must match the word exactly.
bool MaterialStored(std::string_view raw_answer, const std::optional<std::string>& error_attribute) {
  if (error_attribute) return *error_attribute == kStoredWord;
  return raw_answer == kStoredWord;
}

}  // namespace kelo::assign
