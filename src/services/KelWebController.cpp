/*
 * Holds a list of links in memory and mirrors it to one key of the key-value store as JSON text.
 * init loads the stored text through readList, and saveNeverLink later rewrites the whole array
 * with writeList for each new link. Lookups read the memory copy alone, so the load has to come
 * before them.
 */
#include "services/KelWebController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/PrefsKey.h"
#include "json/JsonReader.h"
#include "json/JsonWriter.h"

namespace services {

void KelWebController::registerOperations(engine::Operations<KelWebController>& ops) {
  ops.add("saveNeverLink", &KelWebController::saveNeverLink);
}

void KelWebController::init() {
  world().keepAcrossLoads(gameObject());
  loadNeverLink();
}

void KelWebController::loadNeverLink() {
  // Cleared first, so that each early return below leaves an empty list and not the one from an
  // earlier load.
  _arNeverLink.clear();
  engine::KeyValueStore& store = engine::Services::keyValueStore();
  if (!store.hasKey(DefineManager::PrefsKey::NeverLink)) return;
  if (!store.hasString(DefineManager::PrefsKey::NeverLink)) {
    engine::Log::warning("the never-show list is unreadable (it is not text); it reads as empty");
    return;
  }
  const std::string text = store.getString(DefineManager::PrefsKey::NeverLink);
  if (text.empty()) return;
  std::string error;
  if (auto links = readList(text, &error)) {
    _arNeverLink = std::move(*links);
  } else {
    engine::Log::warning("the never-show list is unreadable (" + error + "); it reads as empty");
  }
}

void KelWebController::saveNeverLink(const std::string& link) {
  // A link already listed returns here, before the store is written.
  if (findExistNeverLink(link)) return;
  _arNeverLink.push_back(link);
  engine::Services::keyValueStore().setString(DefineManager::PrefsKey::NeverLink,
                                              writeList(_arNeverLink));
}

bool KelWebController::findExistNeverLink(const std::string& link) const {
  return std::find(_arNeverLink.begin(), _arNeverLink.end(), link) != _arNeverLink.end();
}

std::optional<std::vector<std::string>> KelWebController::readList(std::string_view text,
                                                                   std::string* error) {
  std::vector<std::string> links;
  json::Reader reader;
  const bool ok = reader.read(
      text,
      [&](json::Value& root) {
        return root.forEachElement([&](json::Value& element) {
          std::string link;
          // One element that is not a string fails the whole read: ["a", 1] gives no list at all,
          // and the "a" already collected is dropped.
          if (!element.getString(link)) return false;
          links.push_back(std::move(link));
          return true;
        });
      },
      error);
  if (!ok) return std::nullopt;
  return links;
}

std::string KelWebController::writeList(const std::vector<std::string>& links) {
  json::JsonWriter writer;
  writer.beginArray();
  for (const std::string& link : links) writer.value(link);
  writer.endArray();
  return writer.text();
}

}  // namespace services
