// The texts every stream parser module writes into its records beside its
// own: the captions and formats of the process data and the time base (the
// modules carry the French build's texts). A module joins them to its own
// table:
//
//   constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kOwnStrings);
//   KELO_STRING_TABLE(kTable.entries);
#pragma once

#include <cstddef>

#include "platform/com/module_resources.h"

namespace kelo::parsers::stream {

inline constexpr kelo::com::StringEntry kStreamCaptions[] = {
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00e9sultat"},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

template <std::size_t N>
struct StringTable {
  kelo::com::StringEntry entries[N];
};

// The module's own texts, then the captions.
template <std::size_t N>
constexpr StringTable<N + std::size(kStreamCaptions)> WithStreamCaptions(const kelo::com::StringEntry (&own)[N]) {
  StringTable<N + std::size(kStreamCaptions)> table{};
  std::size_t i = 0;
  for (const kelo::com::StringEntry& entry : own) table.entries[i++] = entry;
  for (const kelo::com::StringEntry& entry : kStreamCaptions) table.entries[i++] = entry;
  return table;
}

}  // namespace kelo::parsers::stream
