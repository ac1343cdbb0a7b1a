// CTelegramPollJson: a JSON-RPC 2.0 call; its answer is complete when the
// braces balance. Method, params and id are JSON fragments, inserted as
// given.
#pragma once

#include "protocols/ng/telegram_ng.h"

namespace kelo::poll_simple {

class CTelegramPollJson : public kelo::protocols::CTelegramPollText {
 public:
  CTelegramPollJson(LPCSTR method, LPCSTR params, LPCSTR id);

  CString GetName() const override { return "CTelegramPollJson"; }
  // Braces are counted over the whole input, strings included.
  int GetState(kelo::protocols::CBuffer& input) const override;
  kelo::protocols::COutputNg* GetRequest() override;
  virtual CString GetMethod() const { return method_; }
  virtual CString GetParams() const { return params_; }
  virtual CString GetId() const { return id_; }

 private:
  CString method_, params_, id_;
};

}  // namespace kelo::poll_simple
