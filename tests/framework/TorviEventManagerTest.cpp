/*
 * Exercises the typed event bus: registration, removal, delivery order, payload types, warnings
 * and delayed sending. The basic fixture owns a bus and a `calls` list; listeners append their
 * names, and tests compare the list with the expected order. A second fixture adds a world that is
 * advanced frame by frame and notes the game time of each delivery. Compile-time assertions cover
 * payloads that an id must refuse. The last test uses the shared instance instead, and ties its
 * life to the runtime.
 */
#include "framework/TorviEventManager.h"

#include <gtest/gtest.h>

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/ValueChangedArgs.h"

using namespace TorviGame;

namespace {

// Compared with the whole logged message, so it must match the text in the manager exactly.
const std::string kRemoveWarning = "移除时间回调失败，字典中无此类型事件";

// Warnings logged since the fixture started, in order.
std::vector<std::string> Warnings() {
    std::vector<std::string> found;
    for (const Engine::LogEntry& entry : Engine::Log::History())
        if (entry.level == Engine::LogLevel::Warning) found.push_back(entry.message);
    return found;
}

// A bus of its own per test, and a log of which listener ran, in order.
class TorviEventManagerTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so it is emptied here to let a test count only its
    // own messages.
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Log::Clear();
    }

    // A listener of `E` that writes its name down.
    template <TorviEventType E = TorviEventType::CoinChanged>
    TorviEventHandler<E> Recorder(std::string name) {
        // An id without payload needs a listener with no parameter, since a reference to void
        // cannot be formed. The name is captured by value, so the handler does not depend on the
        // caller's string. Each call makes a separate listener, even for the same name.
        if constexpr (std::is_void_v<EventPayload<E>>)
            return [this, name] { calls.push_back(name); };
        else
            return [this, name](const EventPayload<E>&) { calls.push_back(name); };
    }

    TorviEventManager bus;
    std::vector<std::string> calls;
};

TEST_F(TorviEventManagerTest, DeliversPayloadToEveryListenerInRegistrationOrder) {
    ValueChangedArgs<int32_t> received;
    bus.AddListener(Recorder("a"));
    bus.AddListener<TorviEventType::CoinChanged>([&](const ValueChangedArgs<int32_t>& data) {
        received = data;
        calls.push_back("b");
    });
    bus.AddListener(Recorder("c"));
    // Registered under another id, so "other id" in the calls would show that ids are mixed up.
    bus.AddListener(Recorder<TorviEventType::MoneyChanged>("other id"));

    bus.Notify<TorviEventType::CoinChanged>({10, 25});

    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(received.startValue, 10);
    EXPECT_EQ(received.endValue, 25);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(TorviEventManagerTest, DuplicateRegistrationsAreCalledOncePerRegistration) {
    // The handler is kept in a variable because removal goes by the handler's identity; a second
    // Recorder("a") would not match it.
    auto a = Recorder("a");
    bus.AddListener(a);
    bus.AddListener(a);
    bus.Notify<TorviEventType::CoinChanged>({});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));

    calls.clear();
    bus.RemoveListener(a);
    bus.Notify<TorviEventType::CoinChanged>({});
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(TorviEventManagerTest, RemoveTakesOutTheMostRecentRegistration) {
    auto a = Recorder("a");
    bus.AddListener(a);
    bus.AddListener(Recorder("b"));
    bus.AddListener(a);

    // From a, b, a the last one goes and a, b stays. Taking out the first instead would leave b,
    // a.
    bus.RemoveListener(a);
    bus.Notify<TorviEventType::CoinChanged>({});

    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TorviEventManagerTest, RemovingAnUnregisteredHandlerChangesNothing) {
    auto body = [this](const ValueChangedArgs<int32_t>&) { calls.push_back("x"); };
    TorviEventHandler<TorviEventType::CoinChanged> added = body;
    TorviEventHandler<TorviEventType::CoinChanged> madeAgain = body;  // same lambda, yet another listener
    // A copy keeps the identity of its source, unlike a handler built anew from the same lambda.
    // That is why `copy` can remove the listener and `madeAgain` cannot.
    TorviEventHandler<TorviEventType::CoinChanged> copy = added;
    bus.AddListener(added);

    bus.RemoveListener(madeAgain);
    EXPECT_EQ(bus.ListenerCount(TorviEventType::CoinChanged), 1);
    // The id still has a listener, so a handler that matches nothing is ignored quietly. The
    // warning is for ids without any listener.
    EXPECT_TRUE(Warnings().empty());

    bus.RemoveListener(copy);
    EXPECT_FALSE(bus.HasListeners(TorviEventType::CoinChanged));
}

TEST_F(TorviEventManagerTest, IdWithoutListenersIsGoneAndRemovingAgainWarns) {
    auto a = Recorder<TorviEventType::MoneyChanged>("a");
    bus.AddListener(a);
    bus.RemoveListener(a);
    EXPECT_FALSE(bus.HasListeners(TorviEventType::MoneyChanged));
    EXPECT_TRUE(Warnings().empty());

    // The first removal took the last listener and the id with it, so this one finds no entry and
    // warns.
    bus.RemoveListener(a);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{kRemoveWarning}));

    bus.AddListener(Recorder<TorviEventType::Iap_Event>("a"));
    bus.AddListener(Recorder<TorviEventType::Iap_Event>("b"));
    bus.RemoveAllListener(TorviEventType::Iap_Event);
    EXPECT_FALSE(bus.HasListeners(TorviEventType::Iap_Event));
}

TEST_F(TorviEventManagerTest, NotifyWithoutListenersWarnsOncePerIdWithItsNameAndIsLost) {
    // One listener on an unrelated id shows that the warning depends on the id that is sent, not
    // on whether the bus is empty.
    bus.AddListener(Recorder<TorviEventType::SceneLoadingStart>("other id"));
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] {
             bus.Notify<TorviEventType::CoinChanged>({1, 2});
         },
         "发送事件： CoinChanged 通知失败，无监听者"},
        {[&] {
             bus.Notify<TorviEventType::MoneyChanged>({1, 2});
         },
         "发送事件： MoneyChanged 通知失败，无监听者"},
        {[&] {
             bus.Notify<TorviEventType::Iap_Event>({true, "coins_1"});
         },
         "发送事件： Iap_Event 通知失败，无监听者"},
        {[&] { bus.Notify<TorviEventType::ROTATE_SLOW_START>(); },
         "发送事件： ROTATE_SLOW_START 通知失败，无监听者"},
    };
    for (const auto& [notify, warning] : cases) {
        // Clearing the log does not reset what the bus remembers. Each case still warns, because
        // it uses an id that has not been reported before.
        Engine::Log::Clear();
        notify();
        EXPECT_EQ(Warnings(), (std::vector<std::string>{warning}));
        notify();  // a frequent event says so once, not every time
        EXPECT_EQ(Warnings(), (std::vector<std::string>{warning}));
    }
    // A value outside the enumeration has no name, so its number is given as text.
    EXPECT_EQ(TorviEventTypeName(static_cast<TorviEventType>(42)), "42");
    // A listener that arrives later does not receive the lost event.
    bus.AddListener(Recorder("late"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(TorviEventManagerTest, EachIdCarriesItsOwnPayloadTypeOrNone) {
    IapEventArgs purchase;
    bus.AddListener<TorviEventType::Iap_Event>([&](const IapEventArgs& args) { purchase = args; });
    bus.AddListener(Recorder<TorviEventType::SceneLoadingStart>("loading"));
    bus.Notify<TorviEventType::Iap_Event>({true, "coins_1"});
    bus.Notify<TorviEventType::SceneLoadingStart>();
    EXPECT_TRUE(purchase.Success);
    EXPECT_EQ(purchase.iapProductId, "coins_1");
    EXPECT_EQ(calls, (std::vector<std::string>{"loading"}));
}

// The id decides what may be sent and heard: the wrong payload, or a listener of the wrong type, is
// refused by the compiler.
template <TorviEventType E, typename Data>
concept Sendable = requires(TorviEventManager& bus, const Data& data) {
    // Only asks whether the call would compile; nothing runs. Notify must refuse a wrong payload
    // in its declaration, because an error inside its body would not make this concept false.
    bus.Notify<E>(data);
};
template <TorviEventType E>
concept SendableBare = requires(TorviEventManager& bus) {
    bus.Notify<E>();
};
// Coin events carry int32_t values and money events float values, so even these two closely
// related payloads must not be interchangeable.
static_assert(Sendable<TorviEventType::CoinChanged, ValueChangedArgs<int32_t>>);
static_assert(!Sendable<TorviEventType::CoinChanged, ValueChangedArgs<float>>);
static_assert(!Sendable<TorviEventType::MoneyChanged, int>);
static_assert(!Sendable<TorviEventType::Iap_Event, ValueChangedArgs<int32_t>>);
static_assert(SendableBare<TorviEventType::SceneLoadingStart>);
static_assert(!SendableBare<TorviEventType::CoinChanged>);
static_assert(!Sendable<TorviEventType::SceneLoadingStart, int>);
// Function pointers spell out the exact parameter type, so the assertions test the handler's
// constructor and nothing else.
static_assert(std::constructible_from<TorviEventHandler<TorviEventType::MoneyChanged>,
                                      void (*)(const ValueChangedArgs<float>&)>);
static_assert(!std::constructible_from<TorviEventHandler<TorviEventType::MoneyChanged>,
                                       void (*)(const ValueChangedArgs<int32_t>&)>);
static_assert(!std::constructible_from<TorviEventHandler<TorviEventType::SceneLoadingStart>, void (*)(int)>);

TEST_F(TorviEventManagerTest, DeliveryUsesTheListAsItWasWhenNotifyBegan) {
    auto added = Recorder("added");
    auto removed = Recorder("removed");
    // Declared before it is assigned, because the lambda refers to the variable by name. It gets
    // its final value before AddListener, so the registered handler and `self` share one identity.
    TorviEventHandler<TorviEventType::CoinChanged> self;
    self = [&](const ValueChangedArgs<int32_t>&) {
        calls.push_back("self");
        bus.RemoveListener(self);  // the running listener removes itself
        bus.RemoveListener(removed);
        bus.AddListener(added);
    };
    bus.AddListener(self);
    bus.AddListener(removed);

    bus.Notify<TorviEventType::CoinChanged>({});
    // `removed` still runs although `self` has just taken it out, and `added` has to wait: the
    // running delivery keeps the list of two it began with.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "removed"}));

    calls.clear();
    bus.Notify<TorviEventType::CoinChanged>({});
    // Both changes now apply, which leaves `added` alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(TorviEventManagerTest, FailingListenerStopsDeliveryAndReachesThePublisher) {
    TorviEventHandler<TorviEventType::CoinChanged> failing = [this](const ValueChangedArgs<int32_t>&) {
        calls.push_back("failing");
        throw std::runtime_error("listener broke");
    };
    bus.AddListener(Recorder("before"));
    bus.AddListener(failing);
    bus.AddListener(Recorder("after"));

    // The exception passes through Notify to its caller, and "after", registered behind the
    // failing listener, is not reached.
    EXPECT_THROW(bus.Notify<TorviEventType::CoinChanged>({}), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "failing"}));

    // The bus is intact: without the failing listener the rest is delivered.
    calls.clear();
    bus.RemoveListener(failing);
    bus.Notify<TorviEventType::CoinChanged>({});
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
}

TEST_F(TorviEventManagerTest, EmptyHandlerIsRefused) {
    // Refused with an error at registration, so delivery never meets a handler that has nothing to
    // call.
    bus.AddListener(TorviEventHandler<TorviEventType::CoinChanged>{});
    EXPECT_FALSE(bus.HasListeners(TorviEventType::CoinChanged));
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);
}

// A bus on a running engine: an owner component to host the delayed notifications, frames of 1/60 s,
// and the game time of every delivery.
class TorviEventManagerDelayTest : public TorviEventManagerTest {
protected:
    // An empty component, since the tests need an owner only for its object and its life.
    struct Host : Engine::Component {};

    void SetUp() override {
        TorviEventManagerTest::SetUp();
        world = std::make_unique<Engine::World>();
        // The tests that send this event use {0, 7}, so the check on 7 proves that the payload
        // survives the wait.
        bus.AddListener<TorviEventType::CoinChanged>([this](const ValueChangedArgs<int32_t>& data) {
            EXPECT_EQ(data.endValue, 7);
            deliveredAt.push_back(Engine::Time::GameTime());
        });
    }
    void TearDown() override {
        // A case may leave the time scale at another value, so it goes back to 1. The world then
        // ends while the bus, a member of the base fixture, still exists.
        Engine::Time::SetTimeScale(1);
        world.reset();
    }

    Host* NewOwner(const std::string& name) {
        return Engine::SceneObject::Create(name)->AddComponent<Host>();
    }

    std::unique_ptr<Engine::World> world;
    // Game time in seconds, one entry per delivery, so the size also shows repeated deliveries.
    std::vector<double> deliveredAt;
};

TEST_F(TorviEventManagerDelayTest, DeliversAfterTheDelayInGameTimeUnlessTheOwnerEndsFirst) {
    enum class Interrupt { None, DestroyOwner, DeactivateOwner };
    struct Case {
        const char* name;
        float delay;          // seconds of game time
        float timeScale;      //
        Interrupt interrupt;  // done to the owner 0.25 s of real time after the call
        double quietUntil;    // real seconds after the call without a delivery
        bool delivered;       // whether it arrives within 2 s of real time
    };
    // A delay of 0.5 s at half speed lasts 1 s of real time. The quiet limits, 0.45 and 0.95, stop
    // 0.05 s short of the due time, which leaves three frames for rounding. The interrupted cases
    // must stay quiet for the full 2 s.
    const Case cases[] = {
        {"no delay", 0.0f, 1, Interrupt::None, 0, true},
        {"negative delay", -1.0f, 1, Interrupt::None, 0, true},
        {"half a second", 0.5f, 1, Interrupt::None, 0.45, true},
        {"half speed doubles the wait", 0.5f, 0.5f, Interrupt::None, 0.95, true},
        {"owner destroyed while waiting", 0.5f, 1, Interrupt::DestroyOwner, 2, false},
        {"owner deactivated while waiting", 0.5f, 1, Interrupt::DeactivateOwner, 2, false},
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliveredAt.clear();
        Engine::Time::SetTimeScale(c.timeScale);
        Host* owner = NewOwner(c.name);
        // Refers to the object on its own, because one case destroys the owner halfway through.
        Engine::Ref<Engine::SceneObject> object(owner->GetSceneObject());
        double gameStart = Engine::Time::GameTime();

        bus.NotifyDelay<TorviEventType::CoinChanged>({0, 7}, owner, c.delay);
        if (c.delay <= 0) {
            EXPECT_EQ(deliveredAt.size(), 1u) << "a delay of 0 or less delivers before returning";
            // The delivery has already happened, so there is nothing to run frames for.
            continue;
        }
        EXPECT_TRUE(deliveredAt.empty());

        bool interrupted = false;
        // About 120 frames. `elapsed` counts real time, while the delay runs in scaled game time.
        for (double elapsed = 0; elapsed < 2.0; elapsed += kFrame) {
            // Happens once, before the frame is run, and halfway through the 0.5 s wait, so the
            // notification is certainly still pending.
            if (!interrupted && elapsed >= 0.25) {
                interrupted = true;
                if (c.interrupt == Interrupt::DestroyOwner) Engine::SceneObject::Destroy(object.Get());
                if (c.interrupt == Interrupt::DeactivateOwner) object->SetActive(false);
            }
            world->Frame(kFrame);
            // Looks at the time the frame ends, so a frame that crosses the quiet limit is not
            // judged.
            if (elapsed + kFrame <= c.quietUntil) {
                ASSERT_TRUE(deliveredAt.empty()) << "early at " << elapsed;
            }
        }
        if (c.interrupt == Interrupt::DeactivateOwner) {
            object->SetActive(true);  // waking up again does not revive the dropped notification
            // 60 frames make one second, twice the delay, so a revived notification would have
            // arrived by then.
            for (int frame = 0; frame < 60; ++frame) world->Frame(kFrame);
        }

        ASSERT_EQ(deliveredAt.size(), c.delivered ? 1u : 0u);
        if (c.delivered) {
            // Measured in game time, so the same bound of 0.5 holds at normal and at half speed.
            // The small tolerance absorbs rounding from adding up frames.
            EXPECT_GE(deliveredAt[0] - gameStart, c.delay - 1e-4);
        }
    }
}

TEST_F(TorviEventManagerDelayTest, OwnerThatCannotHostARoutineSendsNothing) {
    Host* inactive = NewOwner("inactive");
    inactive->GetSceneObject()->SetActive(false);
    // With a fit owner a delay of 0 delivers at once, so silence here can only come from the
    // owner. An inactive owner is a warning, a null one an error.
    bus.NotifyDelay<TorviEventType::CoinChanged>({0, 7}, inactive, 0.0f);
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Warning), 1);

    bus.NotifyDelay<TorviEventType::CoinChanged>({0, 7}, nullptr, 0.0f);
    EXPECT_EQ(Engine::Log::CountLevel(Engine::LogLevel::Error), 1);

    // One frame more, in case the notification was queued and not dropped.
    world->Frame(1.0f / 60.0f);
    EXPECT_TRUE(deliveredAt.empty());
}

TEST_F(TorviEventManagerDelayTest, IdWithoutPayloadIsDelayedToo) {
    bus.AddListener(Recorder<TorviEventType::SceneLoadingStart>("loading"));
    bus.NotifyDelay<TorviEventType::SceneLoadingStart>(NewOwner("owner"), 0.1f);
    EXPECT_TRUE(calls.empty());
    // The delay of 0.1 s is 6 frames, so 12 leave a wide margin. Exactly one entry also rules out
    // a repeat.
    for (int frame = 0; frame < 12; ++frame) world->Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"loading"}));
}

// The game's bus belongs to the running world: one bus per runtime, and a listener of an old runtime
// never hears the events of a new one.
TEST(TorviEventManagerInstanceTest, InstanceIsTheBusOfTheRunningWorldAndEndsWithIt) {
    // Without a runtime there is no bus to give, and asking for one is an error in the calling
    // code, not a null result.
    EXPECT_THROW(TorviEventManager::Instance(), std::logic_error);
    // Declared outside the inner scope because the listener holds a reference to it, and the count
    // is read after the first runtime has ended.
    int oldHeard = 0;
    {
        // Ends with the inner scope and takes its bus and the listener with it, so the second
        // runtime below starts only after that.
        Engine::Runtime runtime;
        ASSERT_NE(TorviEventManager::Instance(), nullptr);
        EXPECT_EQ(TorviEventManager::Instance(), TorviEventManager::Instance());
        TorviEventManager::Instance()->AddListener<TorviEventType::CoinChanged>(
            [&oldHeard](const ValueChangedArgs<int32_t>&) { ++oldHeard; });
        TorviEventManager::Instance()->Notify<TorviEventType::CoinChanged>({1, 2});
        EXPECT_EQ(oldHeard, 1);
    }
    Engine::Runtime runtime;
    // An empty bus is better proof than a different pointer, since a new bus may land at the old
    // address.
    EXPECT_FALSE(TorviEventManager::Instance()->HasListeners(TorviEventType::CoinChanged));
    TorviEventManager::Instance()->Notify<TorviEventType::CoinChanged>({2, 3});
    // The second event found no listener, so the count stays where the first runtime left it.
    EXPECT_EQ(oldHeard, 1);
}

}  // namespace
