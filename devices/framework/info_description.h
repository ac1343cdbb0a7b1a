// InfoDescription: what a model shows in its information section, one
// named entry per property. The device base starts the description with
// the entries every device has; a model completes it (see
// CDeviceBase::DescribeInformation) and the base writes it. The property
// id and the look of each entry are the base's, in kInformationLayout of
// device_base.h.
#pragma once

#include <array>
#include <cstddef>

#include "platform/atl/cstring.h"
#include "devices/framework/describe.h"

namespace kelo::devices {

// The information entries, in the order the section is written.
enum class Info : unsigned {
  kCaption,       // the section's caption
  kCompany,       // the maker
  kLocation,      // where the device stands
  kDeviceId,      // the maker's serial number
  kDeviceKind,    // the device's link status
  kDateTime,      // a date and time
  kDeviceName,    // the name the user gives the device
  kType,          // the model's name
  kVariant,       // the model variant the parser reads
  kCycleCounter,  // the device's cycle counter
  kActivated,     // whether the device records
  kAlarm,         // the device's alarm text
  kModelValue,    // a value of the model's own
  kCategory,      // the kind of device (autoclave, washer, sealer ...)
  kKeloId,        // the identity of the device in the program
  kWaitTime,      // how long a record may wait for its device
  kMessage,       // the last message of the device
};
inline constexpr std::size_t kInfoCount = static_cast<std::size_t>(Info::kMessage) + 1;

// The value an entry starts with.
struct InfoValue {
  enum Kind { kNone, kText, kTextOf, kUnsigned, kSigned };
  Kind kind = kNone;
  // Rewritten at each description; otherwise a value present stays.
  bool forced = false;
  CString text;      // kText
  UINT text_id = 0;  // kTextOf: the module's text of this string id
  ULONG number = 0;  // kUnsigned, kSigned (as LONG)

  static InfoValue Text(LPCSTR text, bool forced) { return {.kind = kText, .forced = forced, .text = text}; }
  static InfoValue TextOf(UINT id, bool forced) { return {.kind = kTextOf, .forced = forced, .text_id = id}; }
  static InfoValue Unsigned(ULONG n, bool forced) { return {.kind = kUnsigned, .forced = forced, .number = n}; }
  static InfoValue Signed(LONG n, bool forced) {
    return {.kind = kSigned, .forced = forced, .number = static_cast<ULONG>(n)};
  }
};

// One entry as the model describes it. The writer sets, in this order, the
// caption, the value, the base's look of the entry, the model's look and,
// for an editable entry, an edit control without the read-only flag.
struct InfoEntry {
  bool shown = false;
  UINT caption = 0;  // string id of the label; 0 keeps the base's (if any)
  InfoValue value;
  PropertyLook look;  // what the model changes in the base's look
  bool editable = false;
};

class InfoDescription {
 public:
  InfoEntry& operator[](Info entry) { return entries_[static_cast<std::size_t>(entry)]; }
  const InfoEntry& operator[](Info entry) const { return entries_[static_cast<std::size_t>(entry)]; }

  // Shows the entry under its caption, starting with the value.
  InfoEntry& Show(Info entry, UINT caption = 0, InfoValue value = {}) {
    InfoEntry& row = (*this)[entry];
    row.shown = true;
    row.caption = caption;
    row.value = value;
    return row;
  }

 private:
  std::array<InfoEntry, kInfoCount> entries_{};
};

}  // namespace kelo::devices
