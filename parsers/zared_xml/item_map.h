// CItemMap: the texts of one item (or the header) of a protocol document by
// element path, and the protocol lines they print (WriteProtocol): a text
// from the item table for each path the table knows, its placeholders
// filled from the item's values and formatted by their names.
//
// A path the table does not know prints nothing; an error number the table
// does not know, or a software version none of its rows names, prints a
// marked text with the raw value, so no error of the machine is lost.
#pragma once

#include <map>
#include <string>

#include "parsers/zared_xml/zared_protocol.h"

namespace kelo::parsers::zared_xml {

inline constexpr const char* kItemPath = "iDot|Entry|EntryList|item";
inline constexpr const char* kDataPath = "iDot|Entry|EntryList|item|Dta";
inline constexpr const char* kHeaderPath = "iDot|Entry|Header";

// The item table's text for a document path ("iDot|Entry|..."), chosen by
// the software version; empty when the table has no row. A version none of
// the key's rows names takes the first row met, marked.
std::string LoadItemText(const std::string& path, const std::string& version);

// The value of a placeholder as the protocol shows it, by the placeholder's
// name ("Temp", "Value", ...).
std::string FormatPlaceholder(const std::string& name, const std::string& value, const std::string& version);

// The innermost element of a path ("a|b|c": "c").
std::string LastComponent(const std::string& path);

// The seconds as minutes and seconds ("2:05"), with the hours before them
// from one hour on ("1:02:05").
std::string FormatSeconds(unsigned long seconds);

class CItemMap {
 public:
  // `version` as the machine reports it (leading "V"s are dropped);
  // disinfection: -1 unknown, 0 or 1 from the document's header.
  CItemMap(const std::string& version, int disinfection);

  // Trailing blanks are dropped; a path that has a text gets the new one
  // appended. The item and data containers and alignment elements keep
  // none.
  void Store(const std::string& path, const std::string& text);
  bool Has(const std::string& path) const { return entries_.count(path) != 0; }
  std::string Get(const std::string& path) const;

  void WriteProtocol(CZaredProtocol& protocol) const;

 private:
  struct Writer;

  std::map<std::string, std::string> entries_;
  std::string version_;
  int disinfection_;
};

}  // namespace kelo::parsers::zared_xml
