#include "protocols/zared_xml/working_set_zared_dgs.h"

namespace kelo::zared {

void CWorkingSetZaredDgs::OnCharge(const std::string& counter, long long available, const std::string& number) {
  charge_counter_ = counter;
  bool new_data = available != 0 && charge_counter_ != last_fetched_;
  bool renumbered = number != last_number_ && !last_number_.empty();
  if (new_data || renumbered) fetch_ = true;
  last_number_ = number;
}

}  // namespace kelo::zared
