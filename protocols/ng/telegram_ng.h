// Telegrams: one question to a device and the knowledge of how its answer
// looks. The state machine asks a telegram for its request, whether the
// received bytes make a complete answer, and to evaluate that answer into
// the result.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "protocols/framework/buffer.h"
#include "protocols/ng/data_ng.h"
#include "protocols/ng/output_ng.h"
#include "protocols/ng/result_ng.h"

namespace kelo::protocols {

enum eTelegramState : int {
  kTelegramIncomplete = 0,
  kTelegramComplete = 1,
  kTelegramError = 2,
};

class CTelegramNg : public kelo::corelib::CManagedObject {
 public:
  ~CTelegramNg() override = default;

  virtual CString GetName() const = 0;
  virtual int GetState(CBuffer& input) const;
  virtual bool Evaluate(CBuffer& input, CResultNg* result);
  virtual COutputNg* GetRequest() { return nullptr; }
  virtual ULONGLONG GetTimeout(int kind) const;
  virtual CDataNg* GetData() { return nullptr; }
  virtual void Restart() {}
};

class CTelegramPoll : public CTelegramNg {};

class CTelegramPollBinary : public CTelegramPoll {
 public:
  int GetState(CBuffer& input) const override;
  bool Evaluate(CBuffer& input, CResultNg* result) override;
  COutputNg* GetRequest() override;
  ULONGLONG GetTimeout(int kind) const override;
  CDataNg* GetData() override;

 protected:
  kelo::corelib::CManagedObjectPtr<COutputNg> request_;
  ULONGLONG timeouts_[2] = {10000, 10000};
  kelo::corelib::CManagedObjectPtr<CDataNg> data_;
};

class CTelegramPollText : public CTelegramPoll {
 public:
  explicit CTelegramPollText(LPCSTR request) : text_(request) {}

  CString GetName() const override { return "CTelegramPollText"; }
  int GetState(CBuffer& input) const override;
  bool Evaluate(CBuffer& input, CResultNg* result) override;
  COutputNg* GetRequest() override;
  ULONGLONG GetTimeout(int kind) const override;
  CDataNg* GetData() override;

 protected:
  const CString& GetText() const { return text_; }
  kelo::corelib::CManagedObjectPtr<COutputNg> request_;
  ULONGLONG timeouts_[2] = {100, 1000};
  kelo::corelib::CManagedObjectPtr<CDataNg> data_;

 private:
  CString text_;
};

class CTelegramPollTextGeneric : public CTelegramPollText {
 public:
  using CTelegramPollText::CTelegramPollText;
  CString GetName() const override;
};

// Stores the whole input as the answer text of result (key 1) and empties
// the input. Bytes that do not survive as text (a zero byte) end the text.
bool StoreAnswerText(CBuffer& input, CResultNg* result);

}  // namespace kelo::protocols
