#pragma once

#include <string>

namespace CommonLogic {

// The help page and the contact mail, handed to the device's browser and
// mail app. Where none of them opens, the user is told in an alert that
// names the address to open or write to: a key that does nothing would
// leave them guessing.
class ExternalLinks {
 public:
  // False (and the alert shown) when the page did not open.
  static bool openPage(const std::string& url);
  static bool writeMail(const std::string& address, const std::string& subject,
                        const std::string& body);
};

}  // namespace CommonLogic
