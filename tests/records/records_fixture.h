#pragma once
// A fresh in-memory preference store and level-record statics as at app start, for every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Player.h"
#include "engine/log.h"

class RecordsTest : public ::testing::Test {
 protected:
  RecordsTest();
  ~RecordsTest() override;

  static void storeData(const std::string& text);
  static std::string storedData();
  // PlayerUtils().Load() into DataLoader::MyData, which it also returns.
  static const std::vector<Player>& loadMyData();
  // Lines logged since the test began that mention damaged records.
  int damageLines() const;

  eng::LogCapture log;
};
