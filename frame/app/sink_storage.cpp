/*
 * Turns property and storage changes into posted commands, without looking at what the event
 * carries. The posting base holds the owner and the command, the derived sinks choose the event
 * interface, and the array ties several storage sinks to one lifetime.
 */
#include "frame/app/sink_storage.h"

#include "platform/contracts/storage_interfaces.h"

namespace kelo::app {

using kelo::storage::DIID__IKeloPropertyEvents;
using kelo::storage::DIID__IKeloStorageEvents;

CSinkPosting::CSinkPosting(const IID& events, UINT command, ICommandBus* owner)
    : CSinkBase(events), command_(command) {
  kelo::MutexLock hold(lock_);
  owner_ = owner;
}

void CSinkPosting::SetOwner(ICommandBus* owner) {
  kelo::MutexLock hold(lock_);
  owner_ = owner;
}

ICommandBus* CSinkPosting::GetOwner() const {
  kelo::MutexLock hold(lock_);
  return owner_;
}

HRESULT CSinkPosting::OnEvent(DISPID, DISPPARAMS*) {
  // lock_ is already free when PostCommand runs; without an owner the change is dropped.
  if (ICommandBus* owner = GetOwner()) owner->PostCommand(command_);
  return S_OK;
}

// Both post the record's change command: the document re-reads the record.
CSinkProperty::CSinkProperty(ICommandBus* owner)
    : CSinkPosting(DIID__IKeloPropertyEvents, ID_CMD_RECORD_STORAGE_CHANGED, owner) {}

CSinkStorage::CSinkStorage(ICommandBus* owner, UINT command) : CSinkPosting(DIID__IKeloStorageEvents, command, owner) {}

bool CSinkStorageArray::Add(const CComPtr<CSinkStorage>& sink, IUnknown* storage) {
  // Only advised sinks are kept, so the destructor has no others to unadvise.
  if (!sink || !sink->Advise(storage)) return false;
  sinks_.push_back(sink);
  return true;
}

CSinkStorageArray::~CSinkStorageArray() {
  // Dropping our reference alone would not end the events, since the connection point holds one of
  // its own.
  for (const CComPtr<CSinkStorage>& sink : sinks_) sink->Unadvise();
}

}  // namespace kelo::app
