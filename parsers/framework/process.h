// CProcess: one cycle as the parser records it. It asks the host for a
// record storage when it starts, writes what the tokens report into it and
// commits it when it ends.
#pragma once

#include <string>

#include "atl/ccomvariant.h"
#include "corelib/kelo_storage.h"
#include "corelib/managed_object.h"

class CComParser;
class CGenericConfig;

class CProcess : public CManagedObject {
 public:
  explicit CProcess(CComParser* parser) : m_parser(parser) {}
  ~CProcess() override = default;

  // Asks the host for a record (closing a cycle still open first); false
  // when the host gives none.
  virtual bool Start();
  // Commits and lets go of the record.
  virtual bool End(bool succeeded, bool recordStageChange);
  virtual bool AddLine(const VARIANT& text, bool newLine);
  virtual bool AddLine(const char* text, bool newLine);
  // A token value the recording state does not apply itself; the base
  // writes nothing.
  virtual bool ApplyValue(int kind, const VARIANT& value);
  virtual bool SetResult(const VARIANT& value);

  bool IsRecording() const { return m_record.IsValid(); }
  const CKeloStorage& GetRecord() const { return m_record; }
  CComParser* GetParser() const { return m_parser; }
  ULONGLONG GetStartTimeBase() const { return m_startTimeBase; }
  bool GetSucceeded() const { return m_succeeded; }
  void SetSucceeded(bool succeeded) { m_succeeded = succeeded; }

 protected:
  // The record's device section, found by its class.
  CKeloStorage GetRecordDevice() const;

  CComParser* m_parser;
  CKeloStorage m_record;
  ULONGLONG m_startTimeBase = 0;
  bool m_succeeded = false;
};

class CProcessGeneric : public CProcess {
 public:
  CProcessGeneric(CComParser* parser, CGenericConfig* config);
  ~CProcessGeneric() override;

 private:
  CManagedObjectPtr<CGenericConfig> m_config;
};
