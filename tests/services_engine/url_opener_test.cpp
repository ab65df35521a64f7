/*
 * Runs openUrl with a shell script in place of the desktop's opener and checks what reaches it.
 * The script leaves one file per call, which calls() reads back; it runs as its own process, so
 * the tests wait for its files before comparing. Refused addresses show in the return value, the
 * log and the absence of a file.
 */
#include "engine/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "tests/services_engine/temp_dir.h"
#include "tests/support/wait_for.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A fake opener that records each call's arguments, NUL-separated, in calls/<pid>.
class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.file("calls"));
    // printf repeats its format for each argument, so the number of NULs tells how many arrived.
    // The record is written under a dot name and then renamed, so calls() never reads half of one.
    std::string script = dir.write("opener",
                                   "#!/bin/sh\n"
                                   "out='" + dir.file("calls") + "'\n"
                                   "printf '%s\\0' \"$@\" > \"$out/.tmp.$$\" && mv \"$out/.tmp.$$\" \"$out/$$\"\n");
    chmod(script.c_str(), 0755);
    eng::setUrlOpener(script);
  }
  void TearDown() override { eng::setUrlOpener("xdg-open"); }

  std::vector<std::string> calls() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir.file("calls")))
      if (!entry.path().filename().string().starts_with(".")) found.push_back(readFile(entry.path().string()));
    return found;
  }

  // Waits until the opener (a process of its own) has been called count times.
  std::vector<std::string> awaitCalls(size_t count) const {
    // A wait that runs out is not reported here; the caller's check of the size shows it. Extra
    // calls are returned as well, so that check also catches them.
    testsupport::waitFor([&] { return calls().size() >= count; });
    return calls();
  }

  TempDir dir;
};

TEST_F(UrlOpenerTest, AddressArrivesAsOneUnchangedArgument) {
  const std::string urls[] = {
      "https://example.com/a page with spaces",
      "https://example.com/?q=\"quoted\"&r='single'",
      "http://example.com/;rm -rf ~;",
      "https://example.com/$(touch " + dir.file("pwned") + ")`touch " + dir.file("pwned") + "`|cat&&",
      "mailto:feedback@example.com?subject=Hello there&body=a*b",
      "HTTPS://EXAMPLE.COM/upper",
  };
  for (const std::string& url : urls) {
    // Emptied for each address so that one file means one call. The previous address's record has
    // already arrived, so it cannot land in the new folder.
    fs::remove_all(dir.file("calls"));
    fs::create_directories(dir.file("calls"));
    ASSERT_TRUE(eng::openUrl(url)) << url;
    std::vector<std::string> recorded = awaitCalls(1);
    ASSERT_EQ(recorded.size(), 1u) << url;
    // An address split at its spaces would have a NUL after every piece instead of a single one at
    // the end.
    EXPECT_EQ(recorded[0], url + '\0') << "expected exactly one argument";
  }
  // The touch commands inside one address would have made this file if a shell had expanded it.
  EXPECT_FALSE(fs::exists(dir.file("pwned")));
}

TEST_F(UrlOpenerTest, OtherAddressesAreRefusedWithALine) {
  // The explicit length on the last one keeps its NUL; cut there, it would be a proper address and
  // be opened.
  const std::string refused[] = {
      "file:///etc/passwd", "javascript:alert(1)", "", "https://example.com/\nsecond line",
      "https://example.com/\ttab", "ftp://example.com/", "-https://example.com", "http:", "https:/x",
      "mailto:", "://example.com", "data:text/html,hi", std::string("https://example.com/\0x", 21),
  };
  for (const std::string& url : refused) {
    eng::LogCapture log;
    EXPECT_FALSE(eng::openUrl(url)) << url;
    EXPECT_EQ(log.lines().size(), 1u) << url;
  }
  // A proper address after them is the only call the opener ever saw.
  ASSERT_TRUE(eng::openUrl("https://example.com/after"));
  awaitCalls(1);
  std::this_thread::sleep_for(50ms);  // room for a stray second call to show up
  std::vector<std::string> recorded = calls();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], std::string("https://example.com/after") + '\0');
}

TEST_F(UrlOpenerTest, EveryAddressAskedForIsKeptForTheRunReport) {
  // The list outlives a single test, so addresses from earlier ones are dropped before counting.
  eng::clearUrlRequests();
  eng::LogCapture log;
  ASSERT_TRUE(eng::openUrl("mailto:a@example.com?subject=Hi"));
  EXPECT_FALSE(eng::openUrl("file:///etc/passwd"));
  EXPECT_FALSE(eng::openUrl("https://example.com/\nsecond"));
  const auto& asked = eng::urlRequests();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].url, "mailto:a@example.com?subject=Hi");
  EXPECT_TRUE(asked[0].opened);
  EXPECT_EQ(asked[1].url, "file:///etc/passwd");
  EXPECT_FALSE(asked[1].opened);
  EXPECT_EQ(asked[2].url, "https://example.com/?second") << "kept printable";
  // Lets the opener for the mail address finish writing before the temporary folder is removed.
  awaitCalls(1);
  eng::clearUrlRequests();
}

TEST_F(UrlOpenerTest, MissingOpenerIsReportedNotFatal) {
  // Nothing exists at this path, and openUrl has to know that by the time it returns.
  eng::setUrlOpener(dir.file("no-such-opener"));
  eng::LogCapture log;
  EXPECT_FALSE(eng::openUrl("https://example.com/"));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
