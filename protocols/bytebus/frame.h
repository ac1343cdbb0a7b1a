// The ByteBus frame classes: a frame knows its fields, writes its unstuffed
// body (address, control, information) and describes itself in one line.
// Information frames carry one command each (frame_information.h).
#pragma once

#include <span>

#include "platform/atl/cstring.h"
#include "platform/corelib/variants/data_object.h"
#include "platform/corelib/system/managed_object.h"
#include "protocols/bytebus/bytebus_frame.h"

namespace kelo::bytebus {

// A received body cut into its parts: address, control and what follows.
struct ReceivedBody {
  BYTE station;
  BYTE control;
  std::span<const BYTE> rest;
};

class CFrame : public kelo::corelib::CManagedObject {
 public:
  explicit CFrame(BYTE station) : station_(station) {}
  explicit CFrame(const kelo::bytebus::ReceivedBody& body) : station_(body.station) {}

  virtual CString GetName() const = 0;
  virtual CString Describe() const;
  // A new data object with the body; none when it cannot be built.
  virtual kelo::corelib::CManagedObjectPtr<kelo::corelib::CDataObjectMemoryGeneric> Serialize() const = 0;
  // The fixed bits of the control byte.
  virtual BYTE GetControl() const = 0;

  BYTE GetStation() const { return station_; }
  // The serialized body as bytes (empty when it cannot be built).
  kelo::bytebus::Bytes GetBody() const;

 protected:
  static kelo::corelib::CManagedObjectPtr<kelo::corelib::CDataObjectMemoryGeneric> MakeBody(std::span<const BYTE> bytes);

 private:
  BYTE station_;
};

class CFrameInformation : public CFrame {
 public:
  CFrameInformation(BYTE station, BYTE send_sequence, BYTE receive_sequence, kelo::bytebus::Bytes information);
  explicit CFrameInformation(const kelo::bytebus::ReceivedBody& body);

  CString GetName() const override { return "CFrameInformation"; }
  CString Describe() const override;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CDataObjectMemoryGeneric> Serialize() const override;
  BYTE GetControl() const override { return kelo::bytebus::kControlInformation; }

  BYTE GetSendSequence() const { return send_sequence_; }
  BYTE GetReceiveSequence() const { return receive_sequence_; }
  // The information: command code first, then the command's data.
  std::span<const BYTE> GetInformation() const { return information_; }
  BYTE GetCode() const { return information_.empty() ? 0 : information_[0]; }

 protected:
  // Fields of an answer read as 0 where the information is too short.
  BYTE ByteAt(size_t index) const { return information_.size() > index ? information_[index] : 0; }
  WORD WordAt(size_t index) const;

 private:
  BYTE send_sequence_;
  BYTE receive_sequence_;
  kelo::bytebus::Bytes information_;
};

class CFrameSupervisory : public CFrame {
 public:
  CFrameSupervisory(BYTE station, BYTE receive_sequence) : CFrame(station), receive_sequence_(receive_sequence & 7) {}
  explicit CFrameSupervisory(const kelo::bytebus::ReceivedBody& body)
      : CFrame(body), receive_sequence_((body.control >> 5) & 7) {}

  CString GetName() const override { return "CFrameSupervisory"; }
  CString Describe() const override;
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CDataObjectMemoryGeneric> Serialize() const override;
  BYTE GetControl() const override { return kelo::bytebus::kControlReceiveReady; }

  BYTE GetReceiveSequence() const { return receive_sequence_; }

 private:
  BYTE receive_sequence_;
};

class CFrameSupervisoryReceiveReady : public CFrameSupervisory {
 public:
  using CFrameSupervisory::CFrameSupervisory;
  CString GetName() const override { return "CFrameSupervisoryReceiveReady"; }
  BYTE GetControl() const override { return kelo::bytebus::kControlReceiveReady; }
};

class CFrameSupervisoryReceiveNotReady : public CFrameSupervisory {
 public:
  using CFrameSupervisory::CFrameSupervisory;
  CString GetName() const override { return "CFrameSupervisoryReceiveNotReady"; }
  BYTE GetControl() const override { return kelo::bytebus::kControlReceiveNotReady; }
};

class CFrameSupervisoryReject : public CFrameSupervisory {
 public:
  using CFrameSupervisory::CFrameSupervisory;
  CString GetName() const override { return "CFrameSupervisoryReject"; }
  BYTE GetControl() const override { return kelo::bytebus::kControlReject; }
};

class CFrameUnnumbered : public CFrame {
 public:
  using CFrame::CFrame;
  CString GetName() const override { return "CFrameUnnumbered"; }
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CDataObjectMemoryGeneric> Serialize() const override;
  BYTE GetControl() const override { return 0x13; }
};

class CFrameUnnumberedSnrm : public CFrameUnnumbered {
 public:
  using CFrameUnnumbered::CFrameUnnumbered;
  CString GetName() const override { return "CFrameUnnumberedSnrm"; }
  BYTE GetControl() const override { return kelo::bytebus::kControlSnrm; }
};

class CFrameUnnumberedAcknowledgement : public CFrameUnnumbered {
 public:
  using CFrameUnnumbered::CFrameUnnumbered;
  CString GetName() const override { return "CFrameUnnumberedAcknowledgement"; }
  BYTE GetControl() const override { return kelo::bytebus::kControlUa; }
};

class CFrameUnnumberedDisconnect : public CFrameUnnumbered {
 public:
  using CFrameUnnumbered::CFrameUnnumbered;
  CString GetName() const override { return "CFrameUnnumberedDisconnect"; }
  BYTE GetControl() const override { return kelo::bytebus::kControlDisc; }
};

class CFrameUnnumberedFrameReject : public CFrameUnnumbered {
 public:
  using CFrameUnnumbered::CFrameUnnumbered;
  CString GetName() const override { return "CFrameUnnumberedFrameReject"; }
  BYTE GetControl() const override { return kelo::bytebus::kControlFrmr; }
};

}  // namespace kelo::bytebus
