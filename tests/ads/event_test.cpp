// Ad event subscriptions: they end when the token is dropped or the subscribing component dies, edits made
// by handlers during a raise are safe, and an emitter keeps raising after its event's owner is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/ad_event.h"
#include "engine/world.h"

using namespace eng;
using namespace eng::ads;

namespace {

class Listener : public Component {
 public:
  std::vector<std::string> heard;
  void onMessage(const std::string& m) { heard.push_back(m); }
  void onAnything() { heard.push_back("poke"); }
};

TEST(AdEvent, TokenEndsItsSubscription) {
  Event<int> event;
  std::vector<int> got;
  Subscription kept = event.subscribe([&](int v) { got.push_back(v); });
  Subscription moved;
  {
    Subscription temp = event.subscribe([&](int v) { got.push_back(v * 10); });
    moved = std::move(temp);  // the subscription lives on in `moved`
  }
  event.raise(1);
  moved.reset();
  event.raise(2);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
  EXPECT_EQ(event.subscriberCount(), 1u);

  // A token that outlives its event does nothing when it goes.
  auto shortLived = std::make_unique<Event<int>>();
  Subscription orphan = shortLived->subscribe([](int) {});
  shortLived.reset();
  orphan.reset();
}

TEST(AdEvent, ComponentSubscriberEndsWithItsObject) {
  World world;
  Event<const std::string&> event;
  auto& a = world.createObject("a").addComponent<Listener>();
  auto& b = world.createObject("b").addComponent<Listener>();
  event.subscribe(a, &Listener::onMessage);
  event.subscribe(b, &Listener::onAnything);  // a handler may ignore the arguments
  event.raise("first");
  world.destroy(b.object());  // dead at once; its memory lives to the end of the frame
  event.raise("second");
  EXPECT_EQ(a.heard, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(b.heard, (std::vector<std::string>{"poke"}));
  EXPECT_EQ(event.subscriberCount(), 1u);

  event.unsubscribe(a);
  event.raise("third");
  EXPECT_EQ(a.heard.size(), 2u);
}

TEST(AdEvent, HandlersMayEditTheListDuringARaise) {
  Event<> event;
  std::vector<std::string> calls;
  Subscription second;
  Subscription late;
  bool added = false;
  Subscription first = event.subscribe([&] {
    calls.push_back("first");
    second.reset();  // removed before its turn: not called in this raise
    if (!added) late = event.subscribe([&] { calls.push_back("late"); });  // called from the next raise on
    added = true;
  });
  second = event.subscribe([&] { calls.push_back("second"); });
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  event.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(AdEvent, EmitterOutlivesItsEventAndStillRespectsSubscriberLifetimes) {
  World world;
  auto& listener = world.createObject("l").addComponent<Listener>();
  int tokenCalls = 0;
  Subscription token;
  Event<const std::string&>::Emitter emit;
  {
    Event<const std::string&> event;
    event.subscribe(listener, &Listener::onMessage);
    token = event.subscribe([&](const std::string&) { ++tokenCalls; });
    emit = event.emitter();
  }
  emit("after");
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"after"}));
  EXPECT_EQ(tokenCalls, 1);
  token.reset();
  world.destroy(listener.object());
  emit("gone");
  EXPECT_EQ(tokenCalls, 1);
  EXPECT_EQ(listener.heard.size(), 1u);
}

}  // namespace
