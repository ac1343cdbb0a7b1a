/*
 * Turns texts of flag, tab and item lines into typed entries and back. Parse splits the lines and
 * hands both fields to the virtual AddParsed, so the base needs no knowledge of how a derived
 * class stores them. Iteration works the same way through GetCount and EntryAt. One cursor serves
 * every pass and Load does not reset it, so a pass has to begin with GetFirst.
 */
#include "frame/app/registry_array.h"

#include <cstdlib>

namespace kelo::app {
namespace {

// Leading blanks only: a location keeps its trailing ones.
CString WithoutLeadingBlanks(const CString& text) {
  CString copy(text);
  copy.TrimLeft(" \t");
  return copy;
}

}  // namespace

void CRegistryArray::Load(LPCSTR text) {
  Clear();
  Parse(text);
}

void CRegistryArray::Parse(LPCSTR text) {
  if (text == nullptr) return;
  const CString all(text);
  int start = 0;
  while (start <= all.GetLength()) {
    int end = all.Find('\n', start);
    // A last line without a newline ends with the text; start then lies past the length and the
    // loop stops.
    if (end < 0) end = all.GetLength();
    const CString line = all.Mid(start, end - start);
    start = end + 1;
    const int first_tab = line.Find('\t');
    const CString first = WithoutLeadingBlanks(first_tab < 0 ? line : line.Left(first_tab));
    CString second;
    if (first_tab >= 0) {
      // Whatever follows a second tab is dropped: "1\t7\tnote" gives the item "7".
      const int second_tab = line.Find('\t', first_tab + 1);
      second = line.Mid(first_tab + 1, second_tab < 0 ? line.GetLength() - first_tab - 1
                                                      : second_tab - first_tab - 1);
      second = WithoutLeadingBlanks(second);
    }
    if (!first.IsEmpty() && !second.IsEmpty()) AddParsed(std::atoi(first) != 0, second);
  }
}

const RegistryArrayEntry* CRegistryArray::GetFirst() {
  cursor_ = 0;
  return GetNext();
}

const RegistryArrayEntry* CRegistryArray::GetNext() {
  const RegistryArrayEntry* entry = GetAt(cursor_);
  // At the end the cursor stays put, so further calls keep answering null.
  if (entry != nullptr) ++cursor_;
  return entry;
}

const RegistryArrayEntry* CRegistryArray::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return EntryAt(index);
}

void CRegistryArrayDataFeed::Add(bool enabled, DWORD number) {
  RegistryArrayEntryDataFeed entry;
  entry.enabled = enabled;
  entry.number = number;
  entries_.push_back(entry);
}

void CRegistryArrayDataFeed::AddParsed(bool enabled, const CString& item) {
  Add(enabled, static_cast<DWORD>(std::strtoul(item, nullptr, 10)));
}

bool CRegistryArrayDataFeed::HasEnabled() const {
  for (const auto& entry : entries_)
    if (entry.enabled) return true;
  return false;
}

const RegistryArrayEntryDataFeed* CRegistryArrayDataFeed::GetEntry(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  // Points into the vector, so it holds only until the next Add or Clear.
  return &entries_[static_cast<std::size_t>(index)];
}

CString CRegistryArrayDataFeed::Format() {
  CString text;
  for (const auto& entry : entries_) text.AppendFormat("%s\t%lu\n", entry.enabled ? "1" : "0", entry.number);
  return text;
}

void CRegistryArrayDeposits::Add(bool enabled, LPCSTR location) {
  RegistryArrayEntryDeposit entry;
  entry.enabled = enabled;
  entry.location = location;
  entries_.push_back(entry);
}

void CRegistryArrayDeposits::AddParsed(bool enabled, const CString& item) { Add(enabled, item); }

const RegistryArrayEntryDeposit* CRegistryArrayDeposits::GetEntry(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return &entries_[static_cast<std::size_t>(index)];
}

CString CRegistryArrayDeposits::Format() {
  CString text;
  // Not const, because the trimmed location is stored back. An entry left empty is missing from
  // the text but stays in the array and in GetCount.
  for (auto& entry : entries_) {
    entry.location = WithoutLeadingBlanks(entry.location);
    if (entry.location.IsEmpty()) continue;
    text += entry.enabled ? "1\t" : "0\t";
    text += entry.location;
    text += "\n";
  }
  return text;
}

}  // namespace kelo::app
