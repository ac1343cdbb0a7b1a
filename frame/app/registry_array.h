// Registry arrays: short lists kept in one registry text value each, one
// line per entry of an enabled flag, a tab and an item ("1\t{GUID}\n").
// CRegistryArray is the base (it holds no entries); CRegistryArrayDataFeed
// holds numbers, CRegistryArrayDeposits locations (a folder path or one of
// the built-in location GUIDs of CProfileSettings). Entries keep their
// order; one iteration cursor per array. No lock: one thread at a time.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::app {

struct RegistryArrayEntry {
  bool enabled = false;
};

struct RegistryArrayEntryDataFeed : RegistryArrayEntry {
  DWORD number = 0;
};

struct RegistryArrayEntryDeposit : RegistryArrayEntry {
  CString location;
};

class CRegistryArray : public kelo::corelib::CManagedObject {
 public:
  virtual void Clear() {}
  virtual int GetCount() const { return 0; }
  virtual CString Format() { return CString(); }
  // Appends the entries of the text; lines with an empty field are skipped.
  virtual void Parse(LPCSTR text);

  // Clear, then Parse.
  void Load(LPCSTR text);
  const RegistryArrayEntry* GetFirst();
  const RegistryArrayEntry* GetNext();
  // Null when the index is not below GetCount.
  const RegistryArrayEntry* GetAt(int index) const;

 protected:
  virtual const RegistryArrayEntry* EntryAt(int index) const { return nullptr; }
  // One line's fields, leading blanks removed, both non-empty.
  virtual void AddParsed(bool enabled, const CString& item) {}

 private:
  int cursor_ = 0;
};

class CRegistryArrayDataFeed : public CRegistryArray {
 public:
  void Clear() override { entries_.clear(); }
  int GetCount() const override { return static_cast<int>(entries_.size()); }
  CString Format() override;

  void Add(bool enabled, DWORD number);
  bool HasEnabled() const;
  const RegistryArrayEntryDataFeed* GetEntry(int index) const;

 protected:
  const RegistryArrayEntry* EntryAt(int index) const override { return GetEntry(index); }
  void AddParsed(bool enabled, const CString& item) override;

 private:
  std::vector<RegistryArrayEntryDataFeed> entries_;
};

class CRegistryArrayDeposits : public CRegistryArray {
 public:
  void Clear() override { entries_.clear(); }
  int GetCount() const override { return static_cast<int>(entries_.size()); }
  // Also removes leading blanks from every location; entries left empty
  // are not written.
  CString Format() override;

  void Add(bool enabled, LPCSTR location);
  const RegistryArrayEntryDeposit* GetEntry(int index) const;

 protected:
  const RegistryArrayEntry* EntryAt(int index) const override { return GetEntry(index); }
  void AddParsed(bool enabled, const CString& item) override;

 private:
  std::vector<RegistryArrayEntryDeposit> entries_;
};

}  // namespace kelo::app
