// The working set of a protocol family: what it remembers between requests,
// owned by the family's state and shared by reference with its frames.
// CJob: a unit of fetching work about one record. Both live in memory for
// the lifetime of the protocol object only.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "protocols/http/answer_run.h"
#include "protocols/http/id.h"

namespace kelo::http {

class CWorkingSet : public kelo::corelib::CManagedObject {
 public:
  ~CWorkingSet() override = default;
  // The run of refusing answers of the family's frames that watch them.
  CAnswerRun& Answers() { return answers_; }
  const CAnswerRun& Answers() const { return answers_; }

 private:
  CAnswerRun answers_;
};

class CJob : public kelo::corelib::CManagedObject {
 public:
  explicit CJob(CId* id = nullptr) : id_(id) {}
  ~CJob() override = default;
  CId* GetId() const { return id_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CId> id_;
};

}  // namespace kelo::http
