/*
 * Covers events whose handlers pair a receiver with a member function, the mapping between enum
 * values and their names, and the check that tells web addresses from other strings. The event
 * tests look at a receiver that is destroyed while still subscribed and at many threads
 * subscribing at once.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/EnumName.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/World.h"

namespace {
struct Listener : engine::ComponentOf<Listener> {
  int calls = 0;
  void changed() { ++calls; }
};
enum class Kind { Player, Banker, Tie };
// A negative value and a gap up to 40 keep the name lookup from relying on values that count up
// from zero.
enum class Signed { Dealer = -1, First = 0, Far = 40 };
}  // namespace

TEST(Event, HandlersOfADestroyedReceiverAreSkipped) {
  engine::World world;
  engine::Event<> event;
  auto* obj = world.createObject("L");
  auto* listener = obj->addComponent<Listener>();
  event.subscribe(engine::Handler<>::of(listener, &Listener::changed));
  event.raise();
  EXPECT_EQ(listener->calls, 1);
  world.destroy(obj);
  world.step(0.016f);
  event.raise();  // must not touch the freed receiver
  // The dead handler is skipped but stays in the list, so the count is still 1.
  EXPECT_EQ(event.subscriberCount(), 1u);
}

TEST(Event, ConcurrentSubscriptionsLoseNone) {
  struct Counter {
    std::atomic<int> n{0};
    void hit() { ++n; }
  };
  // Made at its final size, because the handlers are given the addresses of the elements.
  std::vector<Counter> counters(8);
  engine::Event<> event;
  std::vector<std::thread> threads;
  // c is itself a reference, so capturing it by reference leads to the vector's element, which
  // outlives the loop turn.
  for (auto& c : counters)
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) event.subscribe(engine::Handler<>::of(&c, &Counter::hit));
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(event.subscriberCount(), 8u * 200u);
  event.raise();
  // The total shows that 1600 entries exist; this shows that each counter got its own 200.
  for (auto& c : counters) EXPECT_EQ(c.n.load(), 200);
}

TEST(EnumName, NamesAndValuesRoundTrip) {
  EXPECT_EQ(engine::enumName(Kind::Banker), "Banker");
  // No enumerator has the value 7, which gives an empty name and not an error.
  EXPECT_EQ(engine::enumName(static_cast<Kind>(7)), "");
  EXPECT_EQ(engine::enumName(Signed::Dealer), "Dealer");
  EXPECT_EQ(engine::enumName(Signed::Far), "Far");
  EXPECT_EQ(engine::enumFromName<Kind>("Tie"), Kind::Tie);
  EXPECT_EQ(engine::enumFromName<Signed>("Dealer"), Signed::Dealer);
  EXPECT_FALSE(engine::enumFromName<Kind>("tie").has_value());
}

TEST(WebUrl, OnlyHttpAndHttpsWithAHostAreOpened) {
  struct Case {
    const char* url;
    bool ok;
  };
  // The scheme may be in capitals, a host has to follow the two slashes, and a blank or line break
  // refuses the whole string.
  for (const Case& c :
       {Case{"https://example.com/help", true}, Case{"HTTP://example.com", true},
        Case{"http://example.com/a?b=c#d", true}, Case{"javascript:alert(1)", false},
        Case{"file:///etc/passwd", false}, Case{"mailto:a@b.c", false}, Case{"https://", false},
        Case{"https:///path", false}, Case{"https://a.com/x y", false},
        Case{"https://a.com/\n", false}, Case{"ftp://a.com", false}, Case{"", false}}) {
    EXPECT_EQ(engine::isWebUrl(c.url), c.ok) << c.url;
  }
}
