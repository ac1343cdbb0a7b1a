// The identity under which a component class is registered and found, and
// the registry text of a GUID made at compile time.
//
// Every subsystem keeps the identities of its classes as ClassIdentity rows
// in its ids header, next to their class ids; a module registers its classes
// from those rows, and the places that hold a class id as text (device
// storages, string tables) take the text from the same class id, so that a
// value is written down once.
#pragma once

#include <cstddef>

#include "platform/base/guid.h"

namespace kelo {

struct ClassIdentity {
  const CLSID* clsid;
  const char* prog_id;                      // versioned: the version-independent one with ".1"
  const char* version_independent_prog_id;  // what clients name, its CurVer the versioned one
  const char* description;                  // the class text
  const GUID* type_library = nullptr;       // registered as TypeLib; none when null
};

// "{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}": braces, upper-case digits and a
// terminator, as StringFromGUID2 writes it.
template <class Char>
struct GuidText {
  Char text[39];
};

template <class Char = char>
constexpr GuidText<Char> MakeGuidText(const GUID& guid) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  GuidText<Char> out{};
  std::size_t at = 0;
  auto put = [&](unsigned long long value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.text[at++] = kDigits[(value >> shift) & 0xF];
  };
  out.text[at++] = '{';
  put(guid.Data1, 8);
  out.text[at++] = '-';
  put(guid.Data2, 4);
  out.text[at++] = '-';
  put(guid.Data3, 4);
  out.text[at++] = '-';
  put(guid.Data4[0], 2);
  put(guid.Data4[1], 2);
  out.text[at++] = '-';
  for (int i = 2; i < 8; ++i) put(guid.Data4[i], 2);
  out.text[at++] = '}';
  out.text[at] = 0;
  return out;
}

// The text of a class id that lives as a constant: kGuidText<CLSID_X>.text.
template <const GUID& Guid, class Char = char>
inline constexpr GuidText<Char> kGuidText = MakeGuidText<Char>(Guid);

}  // namespace kelo
