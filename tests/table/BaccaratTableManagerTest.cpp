/*
 * Checks the static events of the table hub and the coroutines of its manager, with recording
 * probes standing in for the UI. A fired event reaches a Probe, which turns the arguments into
 * text through Describe, appends the entry to g_log and then calls the completions it received, so
 * a test only has to compare g_log with the expected strings. The events are static and outlive a
 * test, so the fixture clears them and the log when it is destroyed. The coroutine tests step a
 * world frame by frame and check in which frame a task calls back or ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/Camera.h"
#include "engine/EnumName.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "frame/DefineManager/CustomLayers.h"
#include "table/BaccaratTableManager.h"

using table::AVATAR_TYPE;
using table::BET_SPOT_NAME;
using table::CARD_RESULT_TYPE;
using table::Completion;
using table::PAIR_RESULT;
using M = table::BaccaratTableManager;

namespace {
// One step of a 60 Hz clock. The expected frame numbers further down, such as 7 for a delay of
// 0.09 s, hold only for this step length.
constexpr float kFrame = 1.0f / 60.0f;

// Every event of the hub, to watch or clear them all.
// clang-format off
#define TABLE_EVENTS(X) \
  X(SettingHasChanged) X(StopCountdown) X(ClearLayout) X(ClickLobbyEvent) \
  X(UpdateCardRemainingUILabel) X(PlayerDidBet) X(ShowSqzEffectWin) \
  X(ShowSqzEffectNeverLose) X(DrawLastCard) X(PerformCutTheDeck) \
  X(PerformBankerPairEffects) X(PerformPlayerPairEffects) X(PerformTieEffects) \
  X(DisplayShortcutChatUI) X(RestrictPlayerInput) X(DisplayChatWindow) X(DisplayMenu) \
  X(EnableSqueeze) X(ShouldAllowTouchOfFacedDownCard) X(AddDebugLog) \
  X(PerformWinningEffects) X(UpdateChipSelectionEffect) X(StartBetCoolDown) \
  X(UpdateBetAmountLabel) X(PerformBurningCard) X(DrawCardAnimated) \
  X(PerformChipTakingUIAction) X(PerformChipPayingUIAction) X(PerformPairCheckUIAction) \
  X(UpdateBettingStartUI) X(StopUpdatingBettingUI) X(DisplayAvatar) \
  X(UpdateCardResultLabel) X(UpdateChatMessage) X(FlipCards) X(PerformWinEffectForAvatar) \
  X(PerformChipPurchaseEffect)
// clang-format on

void clearTableEvents() {
// The events are static members, so a handler left in one would still point at a probe or listener
// of an earlier test after that object is gone.
#define CLEAR_EVENT(name) M::name.clear();
  TABLE_EVENTS(CLEAR_EVENT)
#undef CLEAR_EVENT
}

// What every probe saw, in order, as "Event(arg,arg)".
std::vector<std::string> g_log;
// BaccaratCard is only declared at this level; the hub passes it through by
// reference without touching it, so any storage stands in for one.
alignas(std::max_align_t) unsigned char g_cardStorage[64];
// Only the address of this reference counts; nothing here reads a card through it.
table::BaccaratCard& g_card = *reinterpret_cast<table::BaccaratCard*>(g_cardStorage);

// Renders a handler argument; completions are collected to be called once
// the entry is logged.
struct Describe {
  // A reference, so that the const call operators can still append to the vector owned by
  // Probe::hit.
  std::vector<Completion>& completions;

  // Without its own overload a bool would be promoted to the int32 one and print as 1 instead of
  // true.
  std::string operator()(bool v) const { return v ? "true" : "false"; }
  std::string operator()(std::int32_t v) const { return std::to_string(v); }
  // Streamed because std::to_string would give 3.500000 and 15.000000 where the expected entries
  // have 3.5 and 15.
  std::string operator()(float v) const {
    std::ostringstream out;
    out << v;
    return out.str();
  }
  // The quotes show where a text begins and ends, so an empty string or one with a comma in it
  // stays visible in the entry.
  std::string operator()(const std::string& v) const { return "'" + v + "'"; }
  // The constraint leaves other argument types to the plain overloads; an enum value prints as the
  // name of its enumerator, for example PlayerSpot.
  template <class E>
  requires std::is_enum_v<E> std::string operator()(E v) const {
    return std::string(engine::enumName(v));
  }
  std::string operator()(engine::GameObject* o) const { return o ? o->name() : "null"; }
  std::string operator()(engine::Transform* t) const { return t ? t->gameObject().name() : "null"; }
  // Compares addresses, so "card" in an entry proves that the very object passed to the raiser
  // arrived, not a copy of it.
  std::string operator()(table::BaccaratCard& c) const { return &c == &g_card ? "card" : "?"; }
  std::string operator()(const table::CardDictionaryList& cards) const {
    std::string out = "[";
    for (const auto& card : cards) {
      out += "{";
      // Follows the iteration order of the card. The expected text has number before shape
      // although the test lists shape first, so it relies on the container ordering its keys.
      for (const auto& [key, value] : card) out += key + "=" + value + ";";
      out += "}";
    }
    return out + "]";
  }
  std::string operator()(const Completion& c) const {
    completions.push_back(c);
    return "cb";
  }
};

// Args are the event's own argument types, so hit has exactly the signature that a handler of that
// event needs, and one template serves events of every shape.
template <class... Args>
struct Probe {
  std::string name;
  void hit(Args... args) {
    std::vector<Completion> completions;
    [[maybe_unused]] Describe describe{completions};  // unused by argument-less events
    std::string entry = name + "(";
    // Empty before the first argument and a comma afterwards. The comma fold runs left to right,
    // so StartBetCoolDown(3.5, 15, done) grows by "3.5", then ",15", then ",cb".
    std::string separator;
    ((entry += separator + describe(args), separator = ","), ...);
    // Has to come before the completions run: one that logs "done" must land after the entry of
    // the event that carried it.
    g_log.push_back(entry + ")");
    for (const Completion& c : completions)
      if (c) c();
  }
};

class TableHubTest : public ::testing::Test {
 protected:
  // The body runs before the members are destroyed, so no event still holds a pointer to a probe
  // by the time probes frees them.
  ~TableHubTest() override {
    clearTableEvents();
    g_log.clear();
  }

  template <class... Args>
  void watch(engine::Event<Args...>& event, std::string name) {
    auto probe = std::make_shared<Probe<Args...>>();
    probe->name = std::move(name);
    event.subscribe(engine::Handler<Args...>::of(probe.get(), &Probe<Args...>::hit));
    // The handler was built from a raw pointer; this entry is what keeps the probe alive for as
    // long as the event may call it.
    probes.push_back(probe);
  }

  // Probes of different signatures share one vector by being held as void. Each shared_ptr still
  // destroys its probe correctly, because it remembers the type it was created with.
  std::vector<std::shared_ptr<void>> probes;
  engine::World world;
};

// Appends its name on each call, so the log shows both the order of the subscribers and how often
// each one was called.
struct Named {
  std::string name;
  std::vector<std::string>* log;
  void changed() { log->push_back(name); }
};
}  // namespace

// Puts a probe on all the events at once and then fires them one by one. Comparing the whole log
// catches a raiser that reaches a wrong or additional event as well as one that alters its
// arguments.
TEST_F(TableHubTest, EachRaiserReachesOnlyItsOwnEventWithItsArgumentsUnchanged) {
// The stringized name labels the probe with the event it listens to, so the log tells which event
// was really raised: fireCleanLayoutEvent, for instance, must show up as ClearLayout().
#define WATCH_EVENT(name) watch(M::name, #name);
  TABLE_EVENTS(WATCH_EVENT)
#undef WATCH_EVENT
  engine::GameObject* chipSpot = world.createObject("ChipSpot");
  engine::GameObject* betSpot = world.createObject("BetSpot");
  engine::GameObject* chipTemplate = world.createTemplate("Chip100");
  // Writes to the same log as the probes. A "done" right after the event's entry shows that the
  // completion came through the hub in working order and ran once.
  const Completion done = [] { g_log.push_back("done"); };
  const table::CardDictionaryList cards = {{{"shape", "c"}, {"number", "Ace"}}, {{"shape", "h"}}};

  struct Row {
    std::function<void()> fire;
    std::vector<std::string> log;
  };
  const std::vector<Row> rows = {
      {[] { M::fireSettingHasChangedEvent(); }, {"SettingHasChanged()"}},
      {[] { M::fireStopCountdownEvent(); }, {"StopCountdown()"}},
      {[] { M::fireCleanLayoutEvent(); }, {"ClearLayout()"}},
      {[] { M::fireClickLobbyEvent(); }, {"ClickLobbyEvent()"}},
      {[] { M::fireUpdateCardRemainingUILabelEvent(); }, {"UpdateCardRemainingUILabel()"}},
      {[] { M::firePlayerDidBetEvent(); }, {"PlayerDidBet()"}},
      {[] { M::fireShowSqzEffectWin(); }, {"ShowSqzEffectWin()"}},
      {[&] { M::fireDrawLastCardEvent(done); }, {"DrawLastCard(cb)", "done"}},
      {[&] { M::fireCutTheDeckStartEvent(done); }, {"PerformCutTheDeck(cb)", "done"}},
      {[&] { M::firePerformBankerPairEffectsEvent(done); },
       {"PerformBankerPairEffects(cb)", "done"}},
      {[&] { M::firePerformPlayerPairEffectsEvent(done); },
       {"PerformPlayerPairEffects(cb)", "done"}},
      {[&] { M::firePerformTieEffectsEvent(done); }, {"PerformTieEffects(cb)", "done"}},
      {[] { M::fireDisplayShortcutChatUIEvent(true); }, {"DisplayShortcutChatUI(true)"}},
      {[] { M::fireRestrictPlayerInputEvent(false); }, {"RestrictPlayerInput(false)"}},
      {[] { M::fireDisplayChatWindowEvent(true); }, {"DisplayChatWindow(true)"}},
      {[] { M::fireDisplayMenuEvent(false); }, {"DisplayMenu(false)"}},
      {[] { M::fireEnableSqueezeEvent(true); }, {"EnableSqueeze(true)"}},
      {[] { M::fireShouldAllowTouchOfFacedDownCardEvent(false); },
       {"ShouldAllowTouchOfFacedDownCard(false)"}},
      {[] { M::debugLog("dealt 4 cards"); }, {"AddDebugLog('dealt 4 cards')"}},
      {[] { M::firePerformWinningEffectsEvent(BET_SPOT_NAME::PlayerSpot); },
       {"PerformWinningEffects(PlayerSpot)"}},
      {[&] { M::fireUpdateChipSelectionEffectEvent(chipSpot); },
       {"UpdateChipSelectionEffect(ChipSpot)"}},
      {[&] { M::fireStartBetCoolDownEvent(3.5f, 15.0f, done); },
       {"StartBetCoolDown(3.5,15,cb)", "done"}},
      {[&] { M::fireUpdateBetAmountLabelOnSpotEvent(&betSpot->transform(), true); },
       {"UpdateBetAmountLabel(BetSpot,true)"}},
      {[&] { M::fireBurningCardStartEvent(g_card, done); },
       {"PerformBurningCard(card,cb)", "done"}},
      {[&] { M::fireDrawCardAnimatedEvent(g_card, done); }, {"DrawCardAnimated(card,cb)", "done"}},
      {[&] { M::fireAnimateChipTakingEvent(BET_SPOT_NAME::BankerPairSpot, done); },
       {"PerformChipTakingUIAction(BankerPairSpot,cb)", "done"}},
      {[&] { M::fireAnimateChipPayingEvent(BET_SPOT_NAME::TieSpot, done); },
       {"PerformChipPayingUIAction(TieSpot,cb)", "done"}},
      {[&] { M::firePairCheckingEvent(PAIR_RESULT::Both, done); },
       {"PerformPairCheckUIAction(Both,cb)", "done"}},
      {[&] { M::fireUpdateBettingStartUIEvent(AVATAR_TYPE::Avatar4, done); },
       {"UpdateBettingStartUI(Avatar4,cb)", "done"}},
      {[] { M::fireStopUpdatingBettingUIEvent(AVATAR_TYPE::AvatarDealer, true); },
       {"StopUpdatingBettingUI(AvatarDealer,true)"}},
      {[] { M::fireDisplayAvatarEvent(AVATAR_TYPE::AvatarPlayer, false); },
       {"DisplayAvatar(AvatarPlayer,false)"}},
      {[] { M::fireUpdateCardResultLabel(CARD_RESULT_TYPE::Banker, 7); },
       {"UpdateCardResultLabel(Banker,7)"}},
      {[] { M::fireUpdateChatMessageEvent(AVATAR_TYPE::Avatar2, "kim", "hello"); },
       {"UpdateChatMessage(Avatar2,'kim','hello')"}},
      {[&] { M::fireFlipCardsEvent(cards, done); },
       {"FlipCards([{number=Ace;shape=c;}{shape=h;}],cb)", "done"}},
      {[] { M::firePerformWinEffectForAvatarEvent(AVATAR_TYPE::Avatar5); },
       {"PerformWinEffectForAvatar(Avatar5)"}},
      {[&] { M::firePerformChipPurchaseEffectEvent(AVATAR_TYPE::Avatar1, chipTemplate); },
       {"PerformChipPurchaseEffect(Avatar1,Chip100)"}},
  };
  // The log is emptied before each row, so leftovers of one row cannot hide or cause a mismatch in
  // the next; the row index in the message counts from 0.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    g_log.clear();
    rows[i].fire();
    EXPECT_EQ(g_log, rows[i].log) << "row " << i;
  }
}

// The hub does not complete an effect on behalf of missing listeners: the completion is simply
// dropped. A coroutine waiting for one must therefore not wait when nobody listens, which the
// NoListener cases further down check.
TEST_F(TableHubTest, RaisingWithoutSubscribersNeverCallsTheCompletion) {
  int calls = 0;
  const Completion count = [&] { ++calls; };
  M::fireSettingHasChangedEvent();
  M::fireDrawLastCardEvent(count);
  M::fireCutTheDeckStartEvent(count);
  M::firePerformBankerPairEffectsEvent(count);
  M::firePerformPlayerPairEffectsEvent(count);
  M::firePerformTieEffectsEvent(count);
  M::fireStartBetCoolDownEvent(1, 2, count);
  M::fireBurningCardStartEvent(g_card, count);
  M::fireDrawCardAnimatedEvent(g_card, count);
  M::fireAnimateChipTakingEvent(BET_SPOT_NAME::BankerSpot, count);
  M::fireAnimateChipPayingEvent(BET_SPOT_NAME::BankerSpot, count);
  M::firePairCheckingEvent(PAIR_RESULT::None, count);
  M::fireUpdateBettingStartUIEvent(AVATAR_TYPE::Avatar1, count);
  M::fireFlipCardsEvent({}, count);
  EXPECT_EQ(calls, 0);
}

TEST_F(TableHubTest, SubscriptionCountsAndUnsubscriptionRemovesTheLastEqualHandler) {
  std::vector<std::string> log;
  Named a{"a", &log}, b{"b", &log}, never{"never", &log};
  // Builds a new handler on each call, so unsubscribing can only work by comparing object and
  // method. Handlers of a and b share the method and differ only in the object.
  auto handler = [](Named& n) { return engine::Handler<>::of(&n, &Named::changed); };

  M::SettingHasChanged.unsubscribe(handler(never));  // on an empty event
  EXPECT_FALSE(M::SettingHasChanged.hasSubscribers());

  M::SettingHasChanged.subscribe(handler(a));
  M::SettingHasChanged.subscribe(handler(b));
  M::SettingHasChanged.subscribe(handler(a));
  // Removing a handler that was never added must leave the other three entries as they are.
  M::SettingHasChanged.unsubscribe(handler(never));
  M::fireSettingHasChangedEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"})) << "twice subscribed, twice called";

  log.clear();
  // From the list a, b, a the last entry goes and a, b remains. Taking out the first match instead
  // would leave b, a and change the order of calls.
  M::SettingHasChanged.unsubscribe(handler(a));  // a handler built afresh matches
  M::fireSettingHasChangedEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"})) << "the later a is the one removed";
}

// A raise works on the subscribers as they were when it began. In the first raise leaving is still
// called although it has just been unsubscribed, and late is not called yet; the second raise
// calls late alone.
TEST_F(TableHubTest, ChangesMadeDuringARaiseApplyFromTheNextRaise) {
  std::vector<std::string> log;
  Named late{"late", &log}, leaving{"leaving", &log};
  // A handler that edits the event it is being called from, adding one subscriber and removing
  // another in the middle of the raise.
  struct Changer {
    Named* late;
    Named* leaving;
    void changed() {
      M::SettingHasChanged.subscribe(engine::Handler<>::of(late, &Named::changed));
      M::SettingHasChanged.unsubscribe(engine::Handler<>::of(leaving, &Named::changed));
    }
  } changer{&late, &leaving};
  // Must be subscribed ahead of leaving, so that the removal happens while leaving is still
  // waiting for its turn. In the opposite order the test would prove nothing about removal.
  M::SettingHasChanged.subscribe(engine::Handler<>::of(&changer, &Changer::changed));
  M::SettingHasChanged.subscribe(engine::Handler<>::of(&leaving, &Named::changed));

  M::fireSettingHasChangedEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"leaving"}));
  log.clear();
  // Taken out so that the second raise makes no further changes to the list.
  M::SettingHasChanged.unsubscribe(engine::Handler<>::of(&changer, &Changer::changed));
  M::fireSettingHasChangedEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// Four threads add 1000 handlers each and take half of them out again at the same time. An update
// lost between threads would show in the final count or in the calls of a single counter.
TEST_F(TableHubTest, SubscriptionsFromSeveralThreadsLoseNone) {
  struct Counter {
    // A plain int is enough, since the event is raised only after the threads have been joined.
    int calls = 0;
    void changed() { ++calls; }
  };
  constexpr int kThreads = 4;
  constexpr int kEach = 1000;
  // Created at full size and not resized afterwards, because the handlers keep pointers to the
  // individual counters.
  std::vector<std::vector<Counter>> counters(kThreads, std::vector<Counter>(kEach));
  // Start gate: the threads spin on it until all of them have been created, which makes their
  // subscriptions overlap instead of running one after another.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::vector<Counter>& mine = counters[static_cast<std::size_t>(t)];
      while (!go) std::this_thread::yield();
      for (Counter& c : mine)
        M::SettingHasChanged.subscribe(engine::Handler<>::of(&c, &Counter::changed));
      // Half leave again while the others are still subscribing.
      for (int i = 0; i < kEach; i += 2)
        M::SettingHasChanged.unsubscribe(
            engine::Handler<>::of(&mine[static_cast<std::size_t>(i)], &Counter::changed));
    });
  go = true;
  for (auto& t : threads) t.join();

  // 4 threads times 1000 handlers, less the half that left, makes 2000.
  EXPECT_EQ(M::SettingHasChanged.subscriberCount(), std::size_t{kThreads * kEach / 2});
  M::fireSettingHasChangedEvent();
  // The even indexes were unsubscribed and expect 0 calls, the odd ones stayed and expect exactly
  // 1, which is i % 2.
  for (auto& mine : counters)
    for (std::size_t i = 0; i < mine.size(); ++i) ASSERT_EQ(mine[i].calls, int(i % 2)) << i;
}

namespace {
// How a test's listener treats the completion of an effect event.
enum class Listener { Absent, Instant, Holds };

// One row for a coroutine of the manager: how each listener behaves, when a held completion is
// called, and what must have been raised by which frame. A task with nothing to wait for ends in
// frame 1.
struct TaskCase {
  const char* name;
  // A factory rather than a finished routine, because the coroutine has to be created from the
  // manager of the world that the case runs in.
  std::function<engine::Routine(M&)> task;
  Listener banker, player, tie;
  // In BothEndsAtTheFirstCompletion the three numbers are 1, 4 and 6. Banker's completion is held
  // at index 0 and Player's at 1; Player's is called after frame 4, seen in frame 5, and the task
  // ends in frame 6 while Banker's is still outstanding.
  int completeHeld;    // index (in raise order) of the held completion to call; -1: none
  long completeAfter;  // the frame after which it is called
  long endFrame;       // the frame in which the task ends; -1: still waiting after 120 frames
  std::vector<std::string> raised;
};

// Logs the effect and then treats its completion according to mode. The three listeners of a case
// share one held vector, so an index into it follows the order of raising across all of them.
struct EffectListener {
  std::string name;
  Listener mode;
  std::vector<Completion>* held;
  // The completion is taken by value, and the copy in held is what lets the test finish an effect
  // several frames after the raise has returned.
  void effect(Completion done) {
    g_log.push_back(name);
    if (mode == Listener::Instant) done();
    if (mode == Listener::Holds) held->push_back(done);
  }
};
// This event carries no completion, so a free function that logs is enough. The prefix tells its
// entries apart from those of the effect listeners.
void winEffect(BET_SPOT_NAME spot) {
  g_log.push_back("Win:" + std::string(engine::enumName(spot)));
}

engine::Routine pair(M& m, PAIR_RESULT r) {
  return m.performEffectsByPairedSpot(r);
}
engine::Routine win(M& m, BET_SPOT_NAME s) {
  return m.performEffectsForWinSpot(s);
}
// Returns a lambda that creates the coroutine only when called; the case table is a global and is
// built before a test has made a world or a manager.
auto pairTask(PAIR_RESULT r) {
  return [r](M& m) { return pair(m, r); };
}
auto winTask(BET_SPOT_NAME s) {
  return [s](M& m) { return win(m, s); };
}

using L = Listener;
using P = PAIR_RESULT;
using S = BET_SPOT_NAME;

// The task starts in frame 0 (its first step runs when it is started); a
// completion called after frame n is seen in n + 1, and the task ends in n + 2.
const TaskCase kTaskCases[] = {
    {"PairNone", pairTask(P::None), L::Holds, L::Holds, L::Holds, -1, 0, 1, {}},
    {"PlayerPair", pairTask(P::PlayerPair), L::Holds, L::Holds, L::Absent, 0, 3, 5, {"Player"}},
    {"BankerPair", pairTask(P::BankerPair), L::Holds, L::Holds, L::Absent, 0, 3, 5, {"Banker"}},
    {"PairInstant",
     pairTask(P::PlayerPair),
     L::Absent,
     L::Instant,
     L::Absent,
     -1,
     0,
     1,
     {"Player"}},
    {"PairNeverCompleted",
     pairTask(P::BankerPair),
     L::Holds,
     L::Absent,
     L::Absent,
     -1,
     0,
     -1,
     {"Banker"}},
    {"PairNoListener", pairTask(P::PlayerPair), L::Absent, L::Absent, L::Absent, -1, 0, 1, {}},
    {"BothEndsAtTheFirstCompletion",
     pairTask(P::Both),
     L::Holds,
     L::Holds,
     L::Absent,
     1,
     4,
     6,
     {"Banker", "Player"}},
    {"BothOneUnheard", pairTask(P::Both), L::Absent, L::Holds, L::Absent, -1, 0, 1, {"Player"}},
    {"WinBanker",
     winTask(S::BankerSpot),
     L::Holds,
     L::Holds,
     L::Holds,
     -1,
     0,
     1,
     {"Win:BankerSpot"}},
    {"WinPlayer",
     winTask(S::PlayerSpot),
     L::Holds,
     L::Holds,
     L::Holds,
     -1,
     0,
     1,
     {"Win:PlayerSpot"}},
    {"WinBankerPair", winTask(S::BankerPairSpot), L::Holds, L::Holds, L::Holds, -1, 0, 1, {}},
    {"WinPlayerPair", winTask(S::PlayerPairSpot), L::Holds, L::Holds, L::Holds, -1, 0, 1, {}},
    {"Tie", winTask(S::TieSpot), L::Absent, L::Absent, L::Holds, 0, 2, 4, {"Tie", "Win:TieSpot"}},
    {"TieInstant",
     winTask(S::TieSpot),
     L::Absent,
     L::Absent,
     L::Instant,
     -1,
     0,
     1,
     {"Tie", "Win:TieSpot"}},
    {"TieNeverCompleted",
     winTask(S::TieSpot),
     L::Absent,
     L::Absent,
     L::Holds,
     -1,
     0,
     -1,
     {"Tie", "Win:TieSpot"}},
    {"TieNoListener",
     winTask(S::TieSpot),
     L::Absent,
     L::Absent,
     L::Absent,
     -1,
     0,
     1,
     {"Win:TieSpot"}},
};
}  // namespace

// Runs each case in three stages: start the task and compare the log, step until it ends or the
// frame limit is reached, then compare the log again to show that waiting raised nothing more.
TEST_F(TableHubTest, SequencedEffectsRaiseInOrderAndEndInTheirFrame) {
  for (const TaskCase& c : kTaskCases) {
    SCOPED_TRACE(c.name);
    // A new world for each case starts its frame count at 0, which is what completeAfter and
    // endFrame are counted from.
    engine::World caseWorld;
    g_log.clear();
    // The listeners of the previous case were local to its loop pass, so their handlers must be
    // gone before anything is raised again.
    clearTableEvents();
    std::vector<Completion> held;
    EffectListener banker{"Banker", c.banker, &held}, player{"Player", c.player, &held},
        tie{"Tie", c.tie, &held};
    // An Absent listener is not subscribed at all. That differs from Holds, where the event is
    // heard but the completion stays uncalled, and the two lead to different end frames.
    auto subscribe = [](engine::Event<Completion>& event, EffectListener& l) {
      if (l.mode != Listener::Absent)
        event.subscribe(engine::Handler<Completion>::of(&l, &EffectListener::effect));
    };
    subscribe(M::PerformBankerPairEffects, banker);
    subscribe(M::PerformPlayerPairEffects, player);
    subscribe(M::PerformTieEffects, tie);
    M::PerformWinningEffects.subscribe(engine::Handler<BET_SPOT_NAME>::of(&winEffect));

    M* manager = M::instance();
    engine::CoroutineHandle task = manager->startCoroutine(c.task(*manager));
    EXPECT_EQ(g_log, c.raised) << "everything is raised in the first step";
    // A task that finished within its first step would count as ended in frame 0; -1 means that it
    // is still waiting.
    long ended = task->done() ? 0 : -1;
    // The limit of 120 frames is what ends the cases whose completion never comes; ended then
    // keeps its -1, as their rows expect.
    while (ended < 0 && caseWorld.time().frameCount < 120) {
      // At this point frameCount is still the frame just finished, so the completion falls between
      // two frames and the next step is the first to see it. at() throws if the expected effect
      // was not held.
      if (c.completeHeld >= 0 && caseWorld.time().frameCount == c.completeAfter)
        held.at(static_cast<std::size_t>(c.completeHeld))();
      caseWorld.step(kFrame);
      if (task->done()) ended = caseWorld.time().frameCount;
    }
    EXPECT_EQ(ended, c.endFrame);
    EXPECT_EQ(g_log, c.raised) << "nothing is raised after the first step";
    // Where the row named a completeHeld index, that completion is called here for the second
    // time, so repeated completion is covered too.
    for (const Completion& late : held) late();  // completing after the end is harmless
  }
}

TEST_F(TableHubTest, DelayedInvocationCallsAfterTheDelayAndEndsTheFrameAfter) {
  struct Case {
    // For 0.09 s, frame 6 starts at 5/60 = 0.083 s, too early, and frame 7 at 0.1 s, so the call
    // comes in frame 7 and the end in 8. A delay of 0 is already met in frame 1, not in frame 0.
    float delay;
    long calledIn, endsIn;
  };
  // Frame n starts at (n - 1) / 60 s; a wait begun in frame 0 resumes in the
  // first later frame at or past its time.
  for (const Case& c : {Case{0.09f, 7, 8}, Case{0.0f, 1, 2}}) {
    SCOPED_TRACE(c.delay);
    engine::World caseWorld;
    M* manager = M::instance();
    long calledIn = -1;
    int calls = 0;
    engine::CoroutineHandle task = manager->startCoroutine(manager->delayedMethodInvokation(
        [&] {
          ++calls;
          // Read inside the callback, so it records the frame in which the call itself takes
          // place.
          calledIn = caseWorld.time().frameCount;
        },
        c.delay));
    while (!task->done() && caseWorld.time().frameCount < 60) caseWorld.step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledIn, c.calledIn);
    EXPECT_EQ(caseWorld.time().frameCount, c.endsIn);
  }
}

// An empty method must be skipped rather than called. With a delay of 0 the call would fall due in
// frame 1 and the task ends in frame 2, hence the two steps.
TEST_F(TableHubTest, DelayedInvocationOfAnEmptyMethodJustEnds) {
  M* manager = M::instance();
  engine::CoroutineHandle task = manager->startCoroutine(manager->delayedMethodInvokation({}, 0));
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_TRUE(task->done());
}

// The manager must exist before the world is paused. The background flag then follows pause in
// both directions without a step in between.
TEST_F(TableHubTest, ConstructionAndPauseState) {
  M* manager = M::instance();
  EXPECT_TRUE(manager->_bCanLeaveGame);
  EXPECT_FALSE(manager->_bIsBackground);
  EXPECT_EQ(manager->_backgroundGame.remainingCards, 0);
  world.pause(true);
  EXPECT_TRUE(manager->_bIsBackground);
  world.pause(false);
  EXPECT_FALSE(manager->_bIsBackground);
}

// The mask of Main includes both of the wanted layers, so it is not enough to find some camera
// that draws the layer: the expected results are the cameras set up for that layer alone.
TEST_F(TableHubTest, StartingFindsTheCamerasOfTheUiAndOver2DLayers) {
  using DefineManager::CustomLayers;
  auto camera = [&](const char* name, float depth, unsigned mask) {
    auto* c = world.createObject(name)->addComponent<engine::Camera>();
    c->depth = depth;
    c->cullingMask = mask;
    return c;
  };
  camera("Main", -1, ~0u);  // draws everything, below the others
  // A camera on a layer of its own that must not be picked for either field.
  engine::Camera* tableCamera =
      camera("Table", 0, engine::Layers::mask(CustomLayers::defaultWorldCameraLayer()));
  engine::Camera* ui = camera("UI", 2, engine::Layers::mask(CustomLayers::uiCameraLayer()));
  engine::Camera* over =
      camera("Over2D", 1, engine::Layers::mask(CustomLayers::worldCameraOver2DLayer()));
  M* manager = M::instance();
  EXPECT_EQ(manager->guiCamera.get(), nullptr) << "found when it starts, not before";
  world.step(kFrame);
  EXPECT_EQ(manager->guiCamera.get(), ui);
  EXPECT_EQ(manager->worldCameraOver2D.get(), over);
  EXPECT_NE(manager->worldCameraOver2D.get(), tableCamera);
}

TEST_F(TableHubTest, WithoutCamerasBothStayNull) {
  M* manager = M::instance();
  // The step matters: both fields are null before the manager starts, so only a null after
  // starting shows that the search coped with finding nothing.
  world.step(kFrame);
  EXPECT_EQ(manager->guiCamera.get(), nullptr);
  EXPECT_EQ(manager->worldCameraOver2D.get(), nullptr);
}
