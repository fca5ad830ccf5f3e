#pragma once

#include "frame/ComponentSingleton.h"

namespace services {

// Watches the mail composers the share flow opened, once a frame and without
// waiting: one that ends in failure after it started (the desktop's mail
// helper finding no mail program) raises an alert saying so and where the
// picture is saved. Kept across scene loads, as a mail outlives the popup.
class MailWatch : public frame::ComponentSingleton<MailWatch> {
 public:
  void init() override;

 protected:
  void onFrame() override;
};

}  // namespace services
