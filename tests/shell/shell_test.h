#pragma once
// The game's screens from their first scene, driven by input scripts as a player would: every scene
// registered, the UI's input installed, and addresses handed to a stand-in opener that does nothing.
#include <algorithm>
#include <string>

#include "engine/audio.h"
#include "engine/url_opener.h"
#include "tests/support/game_test.h"

namespace shelltest {

class ShellTest : public testsupport::GameTest {
 public:
  ShellTest();
  ~ShellTest() override;

  // The scene loaded and its first frame stepped.
  void open(const char* scene);
  // Addresses the game asked to open since the test began.
  std::vector<std::string> urls() const;
  int clicks() const { return int(std::count(eng::Audio::history().begin(), eng::Audio::history().end(), "Click")); }
  bool shown(const char* name) const;  // an active object of that name
};

}  // namespace shelltest
