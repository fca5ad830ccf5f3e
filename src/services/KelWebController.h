#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ComponentSingleton.h"

namespace services {

// The never-show list: links of pages the user does not want opened again,
// kept in the key-value store under PrefsKey::NeverLink as a JSON array of
// strings in the order they were added.
class KelWebController : public frame::ComponentSingleton<KelWebController> {
 public:
  std::vector<std::string> _arNeverLink;

  // Loads the list and keeps the controller across scene loads.
  void init() override;
  // Reads the stored list; absent, empty text, unreadable text or a value
  // that is not text reads as an empty list (the last two are logged).
  void loadNeverLink();
  // Appends the link unless it is listed already, and stores the list.
  void saveNeverLink(const std::string& link);
  // Exact, case-sensitive match.
  bool findExistNeverLink(const std::string& link) const;

  // The stored text as a list; nothing when it is not a JSON array of
  // strings, with the reason in *error.
  static std::optional<std::vector<std::string>> readList(std::string_view text,
                                                          std::string* error);
  static std::string writeList(const std::vector<std::string>& links);

  static void registerOperations(engine::Operations<KelWebController>& ops);
};

}  // namespace services
