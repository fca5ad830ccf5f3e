/*
 * The hook overrides pass their names to note, which appends them, with the id in front if there
 * is one, to a vector that several recorders can share to show the order between objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"

// A component that writes each hook it receives into a shared journal.
class Recorder : public engine::ComponentOf<Recorder> {
 public:
  explicit Recorder(std::vector<std::string>* journal = nullptr, std::string id = "")
      : journal(journal), id(std::move(id)) {}

  // Not owned, so it must outlive the world. Null turns the writing off, but frames still counts.
  std::vector<std::string>* journal;
  std::string id;
  int frames = 0;

 protected:
  void note(const std::string& hook) {
    if (journal) journal->push_back(id.empty() ? hook : id + ":" + hook);
  }
  void onCreated() override { note("created"); }
  void onEnabled() override { note("enabled"); }
  void onStarted() override { note("started"); }
  void onFrame() override {
    ++frames;
    note("frame");
  }
  void onDisabled() override { note("disabled"); }
  void onDestroyed() override { note("destroyed"); }
  void onPause(bool paused) override { note(paused ? "pause" : "resume"); }
  void onQuit() override { note("quit"); }
};
