#include "frame/configurators/configurator_feed.h"

#include "frame/configurators/configurator_codes.h"

namespace kelo::configurators {

LONG CConfiguratorFeed::StepStages(LONG argument) {
  if (stage_ == kStagePrepare) {
    const LONG prepared = Prepare(argument);
    if (prepared != kResultDone) return prepared;
    stage_ = kStageTransfer;
  }
  if (stage_ == kStageTransfer) {
    const LONG transferred = Transfer(argument);
    if (transferred == kResultDone) stage_ = kStagesDone;
    return transferred;
  }
  return kResultDone;
}

}  // namespace kelo::configurators
