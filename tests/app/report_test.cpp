#include "app/report.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "tests/services_engine/temp_dir.h"

TEST(Report, IsWrittenWholeOrTheFailureIsReported) {
  TempDir dir;
  nlohmann::json report = {{"state", "PLAYING"}, {"frames", 12}};
  ASSERT_TRUE(app::writeReport(dir.file("out.json"), report));
  EXPECT_EQ(nlohmann::json::parse(readFile(dir.file("out.json"))), report);

  // A full disk takes the bytes into the stream's buffer and fails only when they are written out.
  for (const std::string& path : {std::string("/dev/full"), dir.file("missing/out.json"), dir.path()}) {
    eng::LogCapture log;
    EXPECT_FALSE(app::writeReport(path, report)) << path;
    EXPECT_EQ(log.count(path), 1) << path;
  }
}
