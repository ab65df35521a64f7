// The audio registry, the play history and sources against the silent recording device.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio.h"
#include "engine/silent_audio_device.h"
#include "engine/world.h"

using namespace eng;

namespace {

using Request = SilentAudioDevice::Request;

// Checks the shared Audio registry and play history, and the AudioSource component, through the
// requests a SilentAudioDevice records. Registry, history and current device are static and
// outlast a test, so the fixture installs its own device, clears the history and detaches the
// device at the end. Calls on a source become one-shot or loop requests, which the tests read back
// from the device. Clips made by tone() differ only in their number of samples.
Pcm tone(size_t samples) {
  Pcm pcm;
  pcm.samples.assign(samples, 1000);
  return pcm;
}

class AudioTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the clips are registered and the source exists
  // before the device is installed.
  AudioTest() {
    Audio::setDevice(&device);
    Audio::clearHistory();
  }
  // Runs before the members are destroyed, so Audio no longer points at the device when it goes
  // away.
  ~AudioTest() override { Audio::setDevice(nullptr); }

  SilentAudioDevice device;  // outlives the world: destroying a source talks to it
  World world;
  AudioClip click = Audio::addClip(tone(10), "Click");
  AudioClip music = Audio::addClip(tone(20), "Music");
  AudioSource& source = world.createObject("sound").addComponent<AudioSource>();

  int requests(Request r) const {
    int n = 0;
    for (auto& call : device.calls()) n += call.request == r;
    return n;
  }
};

TEST_F(AudioTest, RegistryFindsClipsByIdAndName) {
  EXPECT_EQ(Audio::find("Click").id, click.id);
  EXPECT_EQ(Audio::name(music), "Music");
  ASSERT_NE(Audio::pcm(music), nullptr);
  EXPECT_EQ(Audio::pcm(music)->unpack().samples, tone(20).samples);

  // The name decides: the second registration keeps the id and replaces the samples, so handles
  // already given out play the new sound.
  AudioClip again = Audio::addClip(tone(5), "Music");  // a scene built twice registers its sounds twice
  EXPECT_EQ(again.id, music.id);
  EXPECT_EQ(Audio::pcm(music)->size(), 5u);

  AudioClip unnamed = Audio::addClip(tone(1));
  EXPECT_EQ(Audio::name(unnamed), "clip" + std::to_string(unnamed.id));

  EXPECT_FALSE(Audio::find("Nothing"));
  // An empty handle and an id that was never given out are both answered with null, and an unknown
  // name with an empty handle.
  EXPECT_EQ(Audio::pcm(AudioClip{}), nullptr);
  EXPECT_EQ(Audio::pcm(AudioClip{999999}), nullptr);
  EXPECT_EQ(Audio::name(AudioClip{999999}), "");
}

TEST_F(AudioTest, OneShotsReachTheDeviceAtTheSourceVolumeAndTheHistory) {
  source.volume = 0.5f;
  source.playOneShot(click, 0.6f);
  // The limit applies to the product: 0.5 * 4 = 2 becomes 1. Limiting the argument first would
  // give 0.5.
  source.playOneShot(click, 4.f);  // louder than full is full
  // An empty clip reaches neither the device nor the history.
  source.playOneShot(AudioClip{}, 1.f);
  ASSERT_EQ(device.calls().size(), 2u);
  EXPECT_EQ(device.calls()[0].clip.id, click.id);
  EXPECT_FLOAT_EQ(device.calls()[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(device.calls()[1].volume, 1.f);
  EXPECT_EQ(Audio::history(), (std::vector<std::string>{"Click", "Click"}));
}

TEST_F(AudioTest, MutedSourcePlaysNothingAndItsLoopComesBackOnUnmute) {
  source.setMute(true);
  // A muted one-shot is dropped for good, not played at volume 0 as a loop is.
  source.playOneShot(click);
  EXPECT_EQ(requests(Request::OneShot), 0);
  EXPECT_TRUE(Audio::history().empty());

  source.clip = music;
  source.volume = 0.8f;
  source.play();  // muted: the loop runs silently, so unmuting needs no restart
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(device.loopPlaying());
  EXPECT_EQ(device.loopVolume(), 0.f);
  EXPECT_TRUE(Audio::history().empty());

  source.setMute(false);
  EXPECT_FLOAT_EQ(device.loopVolume(), 0.8f);
  source.playOneShot(click);
  EXPECT_EQ(requests(Request::OneShot), 1);

  source.setMute(true);
  EXPECT_EQ(device.loopVolume(), 0.f);
  // The new volume is remembered by the source and reaches the device on unmute.
  source.setVolume(0.3f);  // while muted the device stays silent
  EXPECT_EQ(device.loopVolume(), 0.f);
  source.setMute(false);
  EXPECT_FLOAT_EQ(device.loopVolume(), 0.3f);
}

// The device has a single loop, so the second play() takes it from the first source.
TEST_F(AudioTest, TheLoopBelongsToTheSourceThatPlayedItLast) {
  AudioSource& other = world.createObject("other music").addComponent<AudioSource>();
  source.clip = music;
  other.clip = click;
  source.play();
  other.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(other.isPlaying());
  EXPECT_EQ(device.loopClip().id, click.id);

  source.stop();
  source.setMute(true);
  EXPECT_TRUE(device.loopPlaying()) << "a source that lost the loop leaves it alone";
  // Muting the source that lost the loop must not send a volume change, which would silence the
  // other's music.
  EXPECT_EQ(requests(Request::LoopVolume), 0);

  other.stop();
  EXPECT_FALSE(device.loopPlaying());
  EXPECT_EQ(Audio::history(), (std::vector<std::string>{"Music", "Click"}));
}

TEST_F(AudioTest, DestroyingTheSourceEndsItsLoop) {
  source.clip = music;
  source.play();
  world.destroy(source.object());
  EXPECT_FALSE(device.loopPlaying());
  // Exactly one stop request, sent by the destruction itself.
  EXPECT_EQ(requests(Request::StopLoop), 1);
}

TEST_F(AudioTest, PlayWithoutLoopIsAOneShotAndPlayWithoutClipIsRefused) {
  // Without a clip nothing is sent to the device at all.
  source.play();
  EXPECT_TRUE(device.calls().empty());
  source.clip = click;
  source.loop = false;
  source.play();
  EXPECT_EQ(requests(Request::OneShot), 1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, HistoryKeepsTheNewestThousand) {
  AudioClip numbered[4];
  for (int i = 0; i < 4; ++i) numbered[i] = Audio::addClip(tone(1), "n" + std::to_string(i));
  // Five more than fit, so entries 0 to 4 drop out. 5 % 4 = 1 leaves "n1" in front, and 1004 % 4 =
  // 0 puts "n0" at the back.
  for (size_t i = 0; i < Audio::kHistoryLimit + 5; ++i) Audio::recordPlay(numbered[i % 4]);
  ASSERT_EQ(Audio::history().size(), Audio::kHistoryLimit);
  EXPECT_EQ(Audio::history().front(), "n1");  // entry 5 of 1005
  EXPECT_EQ(Audio::history().back(), "n0");   // entry 1004
}

// The window opens its audio device only after its first frame: music started before moves over to it.
TEST_F(AudioTest, TheMusicPlayingMovesToANewDevice) {
  source.clip = music;
  source.volume = 0.4f;
  source.play();
  SilentAudioDevice later;
  // The loop restarts on the new device with the source's clip and current volume.
  Audio::setDevice(&later);
  EXPECT_TRUE(later.loopPlaying());
  EXPECT_EQ(later.loopClip().id, music.id);
  EXPECT_FLOAT_EQ(later.loopVolume(), 0.4f);

  source.setMute(true);
  Audio::setDevice(&device);
  EXPECT_FLOAT_EQ(device.loopVolume(), 0.f) << "muted music moves over silent";
  source.stop();
  SilentAudioDevice third;
  Audio::setDevice(&third);
  EXPECT_TRUE(third.calls().empty()) << "nothing plays: nothing moves";
  // The local devices die at the end of the test, so Audio must be pointed back at the fixture's
  // before then.
  Audio::setDevice(&device);
}

TEST(AudioDeviceTest, WithoutABackendTheDeviceIsSilentButPresent) {
  Audio::setDevice(nullptr);
  ASSERT_NE(Audio::device(), nullptr);
  Audio::device()->playOneShot(Audio::addClip(tone(1), "quiet"), 1.f);
  auto made = makeSilentAudioDevice();
  made->playLoop(AudioClip{1}, 0.5f);
  auto* silent = dynamic_cast<SilentAudioDevice*>(made.get());
  ASSERT_NE(silent, nullptr);
  EXPECT_TRUE(silent->loopPlaying());
  EXPECT_EQ(silent->loopVolume(), 0.5f);
}

}  // namespace
