// CProtocolStatePollSironaDacMk4: talks to a Sirona DAC Mk4 in fixed
// 64-byte frames. It asks for the protocol version and the machine
// information and keeps the history and status subscriptions alive; the
// device then sends its frames on its own, and each whole frame goes to
// the parser.
#pragma once

#include "protocols/ng/protocol_state_ng.h"

namespace kelo::poll_simple {

class CTelegramPollSironaDacMk4 : public kelo::protocols::CTelegramPollBinary {
 public:
  static constexpr ULONG kFrame = 64;

  CTelegramPollSironaDacMk4(BYTE first, BYTE second) : first_(first), second_(second) {}

  // Complete once a whole frame is there; the frames are not checked.
  int GetState(kelo::protocols::CBuffer& input) const override;
  // Passes every whole frame on; the start of a frame still coming stays.
  bool Evaluate(kelo::protocols::CBuffer& input, kelo::protocols::CResultNg* result) override;
  kelo::protocols::COutputNg* GetRequest() override;
  virtual void AppendPayload(kelo::protocols::CBuffer& target) const = 0;

 protected:
  // What a complete answer tells the telegram; frame is its first frame.
  virtual void OnFrame(const BYTE*) const {}

 private:
  BYTE first_, second_;
};

class CTelegramPollSironaDacMk4Protocol : public CTelegramPollSironaDacMk4 {
 public:
  CTelegramPollSironaDacMk4Protocol() : CTelegramPollSironaDacMk4(0xFF, 0x00) {}
};

class CTelegramPollSironaDacMk4ProtocolVersion : public CTelegramPollSironaDacMk4Protocol {
 public:
  CString GetName() const override { return "CTelegramPollSironaDacMk4ProtocolVersion"; }
  void AppendPayload(kelo::protocols::CBuffer& target) const override;
  BYTE GetVersion() const { return version_; }

 protected:
  void OnFrame(const BYTE* frame) const override;

 private:
  mutable BYTE version_ = 0;
};

class CTelegramPollSironaDacMk4Subscription : public CTelegramPollSironaDacMk4 {
 public:
  // A subscription is renewed after this many whole seconds.
  static constexpr LONGLONG kRenewSeconds = 20;

  explicit CTelegramPollSironaDacMk4Subscription(BYTE id);
  void AppendPayload(kelo::protocols::CBuffer& target) const override;
  kelo::protocols::COutputNg* GetRequest() override;
  void SetParameter(WORD parameter) { parameter_ = parameter; }
  bool IsDue() const;

 protected:
  void OnFrame(const BYTE* frame) const override;

 private:
  BYTE id_;
  WORD parameter_ = 0;
  // Seconds of the wall clock at the last subscription or confirmation.
  mutable LONGLONG subscribed_;
};

class CTelegramPollSironaDacMk4SubscriptionMachineInformation : public CTelegramPollSironaDacMk4Subscription {
 public:
  CTelegramPollSironaDacMk4SubscriptionMachineInformation() : CTelegramPollSironaDacMk4Subscription(0) {}
  CString GetName() const override { return "CTelegramPollSironaDacMk4SubscriptionMachineInformation"; }
};

class CTelegramPollSironaDacMk4SubscriptionMachineHistory01 : public CTelegramPollSironaDacMk4Subscription {
 public:
  CTelegramPollSironaDacMk4SubscriptionMachineHistory01() : CTelegramPollSironaDacMk4Subscription(1) {}
  CString GetName() const override { return "CTelegramPollSironaDacMk4SubscriptionMachineHistory01"; }
};

class CTelegramPollSironaDacMk4SubscriptionMachineHistory02 : public CTelegramPollSironaDacMk4Subscription {
 public:
  CTelegramPollSironaDacMk4SubscriptionMachineHistory02() : CTelegramPollSironaDacMk4Subscription(3) {}
  CString GetName() const override { return "CTelegramPollSironaDacMk4SubscriptionMachineHistory02"; }
};

class CTelegramPollSironaDacMk4SubscriptionMachineStatus : public CTelegramPollSironaDacMk4Subscription {
 public:
  CTelegramPollSironaDacMk4SubscriptionMachineStatus() : CTelegramPollSironaDacMk4Subscription(2) {}
  CString GetName() const override { return "CTelegramPollSironaDacMk4SubscriptionMachineStatus"; }
};

class CProtocolStatePollSironaDacMk4 : public kelo::protocols::CProtocolStateNgExt {
 public:
  // Control hint carrying the subscription parameter.
  static constexpr LONG kHintParameter = 2;

  CProtocolStatePollSironaDacMk4();

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CResultNg> CreateResult() override { return kelo::corelib::MakeManaged<kelo::protocols::CResultPollBinary>(0); }
  kelo::protocols::CProtocolState* OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) override;
  // The device sends frames on its own: bytes that came before a request
  // are its frames, not a stale answer, and stay.
  void SendRequest(VARIANT* output) override;
  WORD GetParameter() const { return parameter_; }

 private:
  kelo::corelib::CManagedObjectPtr<CTelegramPollSironaDacMk4ProtocolVersion> version_;
  kelo::corelib::CManagedObjectPtr<CTelegramPollSironaDacMk4Subscription> information_, history1_, history2_, status_;
  WORD parameter_ = 0;
};

}  // namespace kelo::poll_simple
