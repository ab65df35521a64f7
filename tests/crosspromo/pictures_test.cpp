// The picture downloads of the prepared lists: decoded pictures, the stand-in for any that cannot be had,
// and the caps that keep a hostile server from flooding the game.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/http.h"
#include "services/AGAssetsStorage.h"
#include "services/ControllerServer.h"
#include "services/MGAssetsStorage.h"
#include "services/NAVAssetsStorage.h"
#include "tests/crosspromo/crosspromo_fixture.h"

namespace crosspromo_test {
namespace {

using namespace std::chrono_literals;

// Opened as binary and read through istreambuf_iterator, which skips no whitespace, so the bytes
// match the file exactly. A file that cannot be opened gives an empty string.
std::string referencePicture(const std::string& name) {
  std::ifstream in(std::filesystem::path(BM_SOURCE_DIR) / "server" / "pictures" / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const MGAppItemInfo& row(size_t i) { return MGAssetsStorage::Instance->m_pStructItem.at(i); }

class PicturesTest : public CrossPromoTest {
 protected:
  // A newer list of `count` apps whose icons answer as the routes say.
  Routes listWith(int count, Routes pictures, int promoted = 0) {
    // Version 3 is newer than the built-in 2.9, which makes the run fetch this list. A picture
    // path without a route is answered with 404.
    pictures["/GetVersion.php"] = ok(versionDocument("3"));
    pictures["/GetListApp.php"] = ok(listDocument(count, promoted));
    return pictures;
  }
};

// Four icons meet four fates: icon0 decodes, icon1 has no route, icon2 is never answered in time
// and icon3 is too large. Only the first app is promoted, so each promoted list holds one record
// and ss0 is the only screenshot needed.
TEST_F(PicturesTest, EachRecordGetsItsPictureOrTheStandIn) {
  // One byte over this cap, the body served for icon3, is the smallest answer that must be
  // refused.
  const size_t cap = eng::HttpOptions{}.maxBytes;  // what the pictures are fetched with
  LocalHttpServer host(listWith(4, {{"/icon0.png", ok(referencePicture("icon_01.png"))},
                                    {"/ss0.png", ok(referencePicture("ss_01.png"))},
                                    {"/icon2.png", {"", true}},
                                    {"/icon3.png", ok(std::string(cap + 1, 'x'))}},
                                /*promoted=*/1));
  startRun(host.url("/"));
  // Set after startRun, which makes the server object, and before the frames that fetch the
  // pictures. The short time-out keeps the stalled icon2 from holding up the test.
  server().m_pictureRequest.totalTimeout = 400ms;
  ASSERT_TRUE(runToRest());
  const eng::Sprite fallback = server().m_spriteDefault;
  EXPECT_NE(row(0).spriteIcon, fallback);
  EXPECT_EQ(row(0).spriteIcon.width, 144);
  EXPECT_EQ(row(0).spriteIcon.height, 144);
  EXPECT_EQ(row(0).strName, "App 1");
  EXPECT_EQ(row(0).strPack, "com.test.app0");
  EXPECT_EQ(row(1).spriteIcon, fallback) << "404";
  EXPECT_EQ(row(1).strName, "App 2") << "a failed picture still fills its record";
  EXPECT_EQ(row(2).spriteIcon, fallback) << "time-out";
  EXPECT_EQ(row(3).spriteIcon, fallback) << "over the answer cap";
  const AGAppItemInfo& promoted = AGAssetsStorage::Instance->m_pStructItem.at(0);
  EXPECT_EQ(promoted.spriteSS.width, 480);
  EXPECT_EQ(promoted.spriteSS.height, 240);
  EXPECT_EQ(NAVAssetsStorage::Instance->m_pStructItem.at(0).strPack, "com.test.app0");
  EXPECT_EQ(log.count("icon1.png failed: server answered 404"), 1);
  EXPECT_EQ(log.count("icon2.png failed"), 1);
  EXPECT_EQ(log.count("icon3.png failed: answer is larger than " + std::to_string(cap) + " bytes"), 1);
  // The log has one such line per failed request, here for icon1, icon2 and icon3. The requests
  // that succeeded add none.
  EXPECT_EQ(log.count("HTTP GET"), 3);
}

struct BadPicture {
  const char* label;
  std::string bytes;
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadPicture. Without it a failure message would print the raw bytes of the struct.
void PrintTo(const BadPicture& b, std::ostream* out) { *out << b.label; }

class BadPictureTest : public PicturesTest, public ::testing::WithParamInterface<BadPicture> {};

// The download itself succeeds in each case; it is the bytes that are refused. Exactly one line
// must mention the picture, and that line must carry the expected reason.
TEST_P(BadPictureTest, GetsTheStandInAndOneLine) {
  const BadPicture& bad = GetParam();
  LocalHttpServer host(listWith(1, {{"/icon0.png", ok(bad.bytes)}}));
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest());
  EXPECT_EQ(row(0).spriteIcon, server().m_spriteDefault);
  EXPECT_EQ(log.count("the picture"), 1);
  EXPECT_EQ(log.count(bad.reason), 1) << "the reason is given";
  EXPECT_EQ(server().pictureBytes(), 0u) << "a picture not had takes nothing of the run's budget";
}

// "Wide" has 2049 * 16 = 32784 pixels, fewer than the 480 x 240 screenshot that is accepted, so it
// is refused for its width and not for its area. "Cut" and "HeaderOnly" have a good signature and
// acceptable dimensions and fail only when the pixels are decoded. The labels become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BadPictureTest,
    ::testing::Values(BadPicture{"Huge", pngHeaderOnly(50000, 50000), "50000 x 50000 pixels is more than"},
                      BadPicture{"Wide", pngHeaderOnly(2049, 16), "2049 x 16 pixels is more than"},
                      BadPicture{"Gif", "GIF89a\x10\x00\x10\x00 and more", "not a PNG or JPEG"},
                      BadPicture{"Junk", "<html>not found</html>", "not a PNG or JPEG"},
                      BadPicture{"Cut", referencePicture("icon_02.png").substr(0, 300), "not a readable image"},
                      BadPicture{"HeaderOnly", pngHeaderOnly(64, 64), "not a readable image"}),
    [](const auto& info) { return std::string(info.param.label); });

// Every picture had is kept for the run: past the run's budget of picture memory, the stand-in is used, so
// that a list of large pictures cannot take gigabytes, each under the size cap.
TEST_F(PicturesTest, PicturesPastTheRunsMemoryBudgetGetTheStandIn) {
  Routes icons;
  for (int i = 0; i < 5; ++i) icons["/icon" + std::to_string(i) + ".png"] = ok(referencePicture("icon_01.png"));
  LocalHttpServer host(listWith(5, icons));
  startRun(host.url("/"));
  // A decoded icon takes four bytes a pixel: 144 * 144 * 4 = 82944 bytes, whatever the size of its
  // PNG file.
  const size_t icon = 144 * 144 * sizeof(uint32_t);
  // Three and a half icons make 290304 bytes. Three icons take 248832 and fit; a fourth would
  // bring the total to 331776, so two of the five are left out.
  server().m_nPictureBudgetBytes = 3 * icon + icon / 2;
  ASSERT_TRUE(runToRest());
  // The pictures are counted, not named, because downloads that run side by side may finish in any
  // order.
  int had = 0;
  for (const auto& record : MGAssetsStorage::Instance->m_pStructItem) {
    had += record.spriteIcon != server().m_spriteDefault ? 1 : 0;
    EXPECT_FALSE(record.strName.empty()) << "the record is filled all the same";
  }
  EXPECT_EQ(had, 3);
  EXPECT_EQ(server().pictureBytes(), 3 * icon);
  EXPECT_EQ(log.count("would take more than"), 2) << "a line for each picture left out";
}

// A window sleeps while nothing moves: it must not while the list and its pictures are on their way, even
// when nothing on screen changes, and may once they are all in.
TEST_F(PicturesTest, AStillWindowRunsItsFramesUntilEveryPictureIsIn) {
  // The stalled icon1 keeps one picture outstanding for the whole time-out, long after the others
  // are in, so there are frames in which nothing else happens.
  Routes pictures{{"/icon1.png", {"", true}}};
  for (const char* path : {"/icon0.png", "/icon2.png", "/ss0.png"}) pictures[path] = ok(referencePicture("icon_03.png"));
  LocalHttpServer host(listWith(3, pictures, /*promoted=*/1));
  startRun(host.url("/"));
  server().m_pictureRequest.totalTimeout = 300ms;
  int framesAwake = 0;
  // The condition doubles as a check made at every frame: while anything is still to come, an idle
  // time of 0 means the window must not sleep.
  ASSERT_TRUE(runUntil([&] {
    if (server().listPrepared() && server().picturesLoading() == 0) return true;
    EXPECT_EQ(world->idleTime(), 0) << "frame " << framesAwake << ", " << server().picturesLoading() << " pictures to come";
    ++framesAwake;
    return false;
  }));
  // Guards against an empty pass: had everything been in at once, the check inside the condition
  // would never have run.
  EXPECT_GT(framesAwake, 2);
  EXPECT_NE(row(0).spriteIcon, server().m_spriteDefault);
  frames(1);
  EXPECT_EQ(world->idleTime(), eng::kNoWake) << "at rest the window may sleep";
}

TEST_F(PicturesTest, AtMostSixDownloadsRunAtOnce) {
  Routes stalled;
  for (int i = 0; i < 20; ++i) stalled["/icon" + std::to_string(i) + ".png"] = {"", true};
  LocalHttpServer host(listWith(20, stalled));
  startRun(host.url("/"));
  // Long enough for the first downloads to hold their places while the counts below are taken. A
  // short time-out would free places and let waiting pictures start.
  server().m_pictureRequest.totalTimeout = 3s;
  auto asked = [&] {
    int n = 0;
    for (int i = 0; i < 20; ++i) n += hits(host, "/icon" + std::to_string(i) + ".png");
    return n;
  };
  // Requests are counted as the host receives them, so this waits until the first batch has really
  // gone out and not merely been queued.
  ASSERT_TRUE(runUntil([&] { return asked() >= ControllerServer::kMaxDownloads; }));
  EXPECT_EQ(server().downloadsRunning(), ControllerServer::kMaxDownloads);
  EXPECT_EQ(server().picturesLoading(), 20) << "the others wait for a free place";
  int most = 0;
  // The highest count is sampled at every frame until the queue is empty. With six places, twenty
  // stalled pictures need four rounds (6, 6, 6, 2) of 3 s each, about 12 s, hence the larger
  // limit.
  ASSERT_TRUE(runUntil([&] {
    most = std::max(most, server().downloadsRunning());
    return server().picturesLoading() == 0;
  }, 60));
  EXPECT_EQ(most, ControllerServer::kMaxDownloads);
  // Twenty requests for twenty icons: a download that timed out is not asked for again.
  EXPECT_EQ(asked(), 20);
  for (const auto& record : MGAssetsStorage::Instance->m_pStructItem) EXPECT_EQ(record.spriteIcon, server().m_spriteDefault);
}

TEST_F(PicturesTest, AListOfTenThousandAppsIsCutToTheFirstHundred) {
  // 150 promoted apps are more than the cut leaves, so the promoted lists show that they too are
  // built from the first hundred entries; built from the whole list, they would hold 150.
  LocalHttpServer host(listWith(10000, {}, /*promoted=*/150));
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest(60));
  EXPECT_EQ(MGAssetsStorage::Instance->m_pStructItem.size(), 100u);
  EXPECT_EQ(AGAssetsStorage::Instance->m_pStructItem.size(), 100u);
  EXPECT_EQ(NAVAssetsStorage::Instance->m_pStructItem.size(), 100u);
  // Names count from 1 and file names from 0, so the last app kept is "App 100" with icon99.png,
  // and icon100.png belongs to the first app dropped.
  EXPECT_EQ(row(99).strName, "App 100");
  EXPECT_EQ(log.count("the list has 10000 entries; the first 100 are used"), 1);
  EXPECT_EQ(hits(host, "/icon100.png"), 0);
  EXPECT_EQ(hits(host, "/ss99.png"), 2) << "each promoted list fetches its own screenshot";
}

// The folder anyone can serve: its newer list replaces the built-in one, this game is listed but never
// promoted, one app is in the exit pop-up only, and every picture in it decodes.
TEST_F(PicturesTest, TheReferenceServerFolderServesEveryPicture) {
  LocalHttpServer host(referenceRoutes());
  startRun(host.url("/"));
  ASSERT_TRUE(runToRest(30));
  EXPECT_EQ(hits(host, "/GetListApp.php"), 1);
  const auto& rows = MGAssetsStorage::Instance->m_pStructItem;
  // The 17 other apps and this game. It is an ASSERT because back() must not be called on an empty
  // vector.
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows.back().strPack, "com.tallowind.brightmoor");
  for (const auto& r : rows) {
    EXPECT_NE(r.spriteIcon, server().m_spriteDefault) << r.strName;
    EXPECT_EQ(r.spriteIcon.width, 144) << r.strName;
  }
  const auto& exits = AGAssetsStorage::Instance->m_pStructItem;
  const auto& panels = NAVAssetsStorage::Instance->m_pStructItem;
  // The exit list has one record more than the panel list: the app at its front, which only the
  // exit pop-up promotes.
  EXPECT_EQ(exits.size(), 5u);
  EXPECT_EQ(panels.size(), 4u);
  EXPECT_EQ(exits.front().strName, "Quayside Beacons") << "promoted in the exit pop-up only";
  for (const auto& r : exits) {
    EXPECT_NE(r.strPack, "com.tallowind.brightmoor");
    EXPECT_EQ(r.spriteSS.width, 480) << r.strName;
  }
  for (const auto& r : panels) EXPECT_NE(r.strPack, "com.tallowind.brightmoor");
  EXPECT_EQ(log.count("HTTP GET"), 0) << "nothing failed";
}

}  // namespace
}  // namespace crosspromo_test
