// The transition engine: progress, start and stop, the automatic modes, the
// outgoing picture, and painting.
#include "base/app_random.h"
#include "base/numbers.h"
#include "effect_pictures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace mtv::test {
namespace {

// Every picture is 40x30 unless a case says otherwise. In the placement cases, W and H are also
// the unstretched size of the display rectangle.
constexpr int W = 40, H = 30;

// An engine in manual mode with a transition prepared from `outgoing` to `incoming`.
struct ManualEngine {
    // Tags 1 and 2 give pictures that share no pixel, so comparing a whole frame shows which
    // picture it is.
    QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);
    TTransitionView view;
    // Records each callback in order, as text such as "progress 40", so whole sequences can be
    // compared at once.
    std::vector<std::string> events;

    // Handlers are set before the pictures, so every event from Start onward is recorded. The
    // screen is set to the outgoing picture, and the tests expect Start to keep it as the first
    // frame.
    explicit ManualEngine(int style = 5) {
        view.OnStart = [this](auto&, QImage&, QImage&) { events.push_back("start"); };
        view.OnProgress = [this](auto& v) {
            events.push_back("progress " + std::to_string(v.Progress()));
        };
        view.OnComplete = [this](auto&) { events.push_back("complete"); };
        view.OnStop = [this](auto&) { events.push_back("stop"); };
        view.SetManual(true);
        view.SetStyle(style);
        view.SetDisplayAnimate(outgoing);
        view.SetPicture(incoming);
    }
};

// The longer side is scaled by the progress and the shorter side keeps the aspect ratio. For
// example, 100x200 at 33 gives a height of 66 and a width of 33, and 3x2 at 50 turns 1.5 into 2
// and gives 2x1. A 1x1 picture at 99 stays 1x1.
TEST(ProgressScaledSize, MeasuresAlongTheLongerSide) {
    struct Case {
        int w, h, p, x, y;
    };
    for (const Case& c :
         {Case{100, 200, 33, 33, 66}, Case{352, 288, 50, 176, 144}, Case{720, 576, 25, 180, 144},
          Case{288, 352, 50, 144, 176}, Case{3, 2, 50, 2, 1}, Case{1, 1, 99, 1, 1}}) {
        EXPECT_EQ(ProgressScaledSize(c.w, c.h, c.p), QSize(c.x, c.y))
            << c.w << "x" << c.h << " at " << c.p;
    }
}

// The composer alone gives the engine's frame for every effect, so the
// generator and the previews may compose without an engine. (Some effects
// draw from the application generator: both start from one seed.)
TEST(FrameComposer, MatchesTheEngineInManualMode) {
    const PreserveAppRandom keep;
    for (int style = 1; style <= StyleCount; ++style) {
        ManualEngine e(style);
        e.view.Start();
        for (int progress : {0, 1, 37, 99, 100}) {
            // Some effects draw from the shared application generator. The seed is read before the
            // engine draws and set back afterwards, so the composer starts the generator from the
            // same state.
            const uint32_t seed = appRandom().seed();
            e.view.SetProgress(progress);
            appRandom().setSeed(seed);
            // The engine's per-transition seed is passed as well, so effects that use it draw the
            // same numbers in both places.
            const QImage composed = composeTransitionFrame(e.outgoing, e.incoming, style, progress,
                                                           e.view.TransitionSeed());
            // ASSERT stops at the first mismatch, so one broken style does not flood the output
            // across all styles and progress values.
            ASSERT_EQ(composed, e.view.displayAnimate()) << "style " << style << " at " << progress;
        }
    }
}

// Before Start, SetProgress neither changes the progress nor fires events. Start fires only
// OnStart, begins at 0 and leaves the outgoing picture on the screen.
TEST(Engine, SetProgressIsIgnoredBeforeStartAndStartBeginsAtZero) {
    ManualEngine e;
    e.view.SetProgress(50);
    EXPECT_FALSE(e.view.Busy());
    EXPECT_EQ(e.view.Progress(), 0);
    EXPECT_TRUE(e.events.empty());
    e.view.Start();
    EXPECT_TRUE(e.view.Busy());
    EXPECT_EQ(e.view.Progress(), 0);
    EXPECT_EQ(e.view.displayAnimate(), e.outgoing);
    EXPECT_EQ(e.events, (std::vector<std::string>{"start"}));
}

// A value above 100 is clamped to 100, which shows the incoming picture. Setting the value the
// engine already holds draws nothing and fires nothing, so only the moves from 150 to 100 and from
// 100 to 0 count as frames.
TEST(Engine, SetProgressClampsAndSkipsTheCurrentValue) {
    ManualEngine e;
    e.view.Start();
    int frames = 0;
    e.view.OnAfterNewFrame = [&](auto&, QImage&, QImage&) { ++frames; };
    e.view.SetProgress(150);
    EXPECT_EQ(e.view.Progress(), 100);
    EXPECT_EQ(e.view.displayAnimate(), e.incoming);
    e.view.SetProgress(100);
    e.view.SetProgress(0);
    EXPECT_EQ(e.view.displayAnimate(), e.outgoing);
    e.view.SetProgress(0);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(e.events, (std::vector<std::string>{"start", "progress 100", "progress 0"}));
}

// In manual mode, reaching 100 neither completes nor ends the transition. Stop releases both
// pictures but leaves the last drawn frame on the screen, and OnComplete never fires.
TEST(Engine, ManualStopFiresOnlyOnStopAndKeepsTheLastFrame) {
    ManualEngine e;
    e.view.Start();
    e.view.SetProgress(100);
    EXPECT_TRUE(e.view.Busy()) << "reaching 100 does not end a manual transition";
    e.view.SetProgress(40);
    const QImage last = e.view.displayAnimate();
    e.view.Stop();
    EXPECT_FALSE(e.view.Busy());
    EXPECT_TRUE(e.view.nextpic().isNull());
    EXPECT_TRUE(e.view.previouspic().isNull());
    EXPECT_EQ(e.view.displayAnimate(), last);
    EXPECT_EQ(e.events, (std::vector<std::string>{"start", "progress 100", "progress 40", "stop"}));
    e.view.Stop();
    EXPECT_EQ(e.events.size(), 4u) << "a second Stop does nothing";
}

// Start does nothing without an incoming picture. A second Start while busy is ignored, so OnStart
// fires once.
TEST(Engine, StartNeedsAPictureAndIdleness) {
    TTransitionView view;
    int starts = 0;
    view.OnStart = [&](auto&, QImage&, QImage&) { ++starts; };
    view.SetManual(true);
    view.Start();
    EXPECT_FALSE(view.Busy());
    view.SetPicture(patternPicture(W, H, 2));
    view.Start();
    view.Start();
    EXPECT_EQ(starts, 1);
}

// An exception from OnStart leaves Start. The engine must still end up idle with both pictures
// released.
TEST(Engine, AFailingStartReleasesTheTransition) {
    ManualEngine e;
    e.view.OnStart = [](auto&, QImage&, QImage&) { throw std::runtime_error("no"); };
    EXPECT_THROW(e.view.Start(), std::runtime_error);
    EXPECT_FALSE(e.view.Busy());
    EXPECT_TRUE(e.view.nextpic().isNull());
    EXPECT_TRUE(e.view.previouspic().isNull());
}

// The defaults are style 51 and its name. The step is kept within 1..100 and the delay is capped
// at 65535. A style number outside the table leaves the style unchanged.
TEST(Engine, SettersKeepTheirRanges) {
    TTransitionView view;
    EXPECT_EQ(view.Style(), 51);
    EXPECT_EQ(view.StyleName(), "Appear and Contract to middle");
    struct StepCase {
        int given, kept;
    };
    for (const StepCase& c :
         {StepCase{0, 1}, StepCase{1000, 100}, StepCase{-3, 1}, StepCase{37, 37}}) {
        view.SetStep(c.given);
        EXPECT_EQ(view.Step(), c.kept) << c.given;
    }
    view.SetDelay(70000);
    EXPECT_EQ(view.Delay(), 65535);
    for (int ignored : {173, -1, 1000}) {
        view.SetStyle(ignored);
        EXPECT_EQ(view.Style(), 51) << ignored;
    }
    // Name lookup ignores letter case: "cUsToM" selects style 0 and stores its name as "Custom".
    // An unknown name leaves the previous style, 18, in place.
    view.SetStyleName("cUsToM");
    EXPECT_EQ(view.Style(), 0);
    EXPECT_EQ(view.StyleName(), "Custom");
    view.SetStyleName("expand from bottom");
    EXPECT_EQ(view.Style(), 18);
    view.SetStyleName("Sideways swirl");
    EXPECT_EQ(view.Style(), 18);
}

// Changing the style during a manual transition redraws the current progress with the new effect.
// The result equals effect 22 run directly at 50.
TEST(Engine, StyleChangeRedrawsAManualTransition) {
    ManualEngine e(5);
    e.view.Start();
    e.view.SetProgress(50);
    e.view.SetStyle(22);
    EXPECT_EQ(e.view.displayAnimate(), runEffect(22, e.outgoing, e.incoming, 50));
}

// With style 0, each drawn frame goes to OnCustomDraw. Progress 100 and 0 never reach the handler,
// so only 30 and 70 are recorded. What the handler paints stays on the screen.
TEST(Engine, CustomStyleHandsTheFrameToOnCustomDraw) {
    ManualEngine e(0);
    std::vector<int> drawn;
    e.view.OnCustomDraw = [&](auto& v, QImage& picture, QImage& screen) {
        drawn.push_back(v.Progress());
        EXPECT_EQ(picture, e.incoming);
        screen.fill(0xFF123456u);
    };
    e.view.Start();
    for (int p : {30, 100, 0, 70}) e.view.SetProgress(p);
    EXPECT_EQ(drawn, (std::vector<int>{30, 70}));
    EXPECT_EQ(e.view.displayAnimate().pixel(0, 0), 0xFF123456u);
}

TEST(Engine, FrameEventsSeeTheScreenBeforeAndAfterTheEffect) {
    ManualEngine e(5);
    e.view.Start();
    QImage before, after;
    // The screens are copied when each event fires, so later drawing cannot change what the checks
    // see.
    e.view.OnBeforeNewFrame = [&](auto&, QImage&, QImage& screen) { before = screen.copy(); };
    e.view.OnAfterNewFrame = [&](auto&, QImage&, QImage& screen) { after = screen.copy(); };
    e.view.SetProgress(60);
    // Before the effect runs the screen still holds the outgoing picture; afterwards it holds
    // exactly what the effect draws at 60.
    EXPECT_EQ(before, e.outgoing);
    EXPECT_EQ(after, runEffect(5, e.outgoing, e.incoming, 60));
}

// While idle, both setters are ignored and the outgoing picture stays null. While busy, a new
// outgoing picture is used only from the next progress change.
TEST(Engine, AssigningTheOutgoingPictureTakesEffectOnlyWhileBusy) {
    ManualEngine e(5);
    const QImage replacement = solidPicture(W, H, 0xFF00FF00u);
    e.view.SetPreviouspic(replacement);
    e.view.SetNextpic(replacement);
    EXPECT_TRUE(e.view.previouspic().isNull());
    e.view.Start();
    e.view.SetProgress(20);
    const QImage frame = e.view.displayAnimate();
    e.view.SetPreviouspic(replacement);
    EXPECT_EQ(e.view.displayAnimate(), frame) << "nothing changes before the next progress";
    e.view.SetProgress(21);
    EXPECT_EQ(e.view.displayAnimate(), runEffect(5, replacement, e.incoming, 21));
    // A bitmap of another size is copied into the existing one, which keeps its size.
    e.view.SetPreviouspic(solidPicture(W / 2, H, 0xFFFF0000u));
    EXPECT_EQ(e.view.previouspic().size(), QSize(W, H));
    // The half-width red picture covered only the left half, so column W-1 keeps the green of the
    // earlier replacement while column 0 turns red.
    EXPECT_EQ(e.view.previouspic().pixel(W - 1, 0), 0xFF00FF00u);
    EXPECT_EQ(e.view.previouspic().pixel(0, 0), 0xFFFF0000u);
}

// Clear is ignored while a transition is busy. Once idle, it empties the screen and resets the
// picture and display rectangles.
TEST(Engine, ClearEmptiesTheScreenOnlyWhenIdle) {
    ManualEngine e;
    e.view.Start();
    e.view.Clear();
    EXPECT_FALSE(e.view.displayAnimate().isNull());
    e.view.Stop();
    e.view.Clear();
    EXPECT_TRUE(e.view.displayAnimate().isNull());
    EXPECT_EQ(e.view.PictureRect(), QRect());
    EXPECT_EQ(e.view.DisplayRect(), QRect());
}

// With OverDraw and a screen of the picture's size, the outgoing picture is the
// screen; otherwise it is the background under the display rectangle.
TEST(Engine, OutgoingPictureComesFromTheScreenOrTheBackground) {
    const QImage incoming = patternPicture(W, H, 2);
    // A 2x2 background with red, green, blue and white quarters. Because it is stretched over the
    // client, each of its pixels covers one W x H quarter.
    QImage background(2, 2, QImage::Format_RGB32);
    background.setPixel(0, 0, 0xFFFF0000u);
    background.setPixel(1, 0, 0xFF00FF00u);
    background.setPixel(0, 1, 0xFF0000FFu);
    background.setPixel(1, 1, 0xFFFFFFFFu);
    struct Case {
        const char* name;
        QImage screen;
        bool overDraw;
        bool fromBackground;
    };
    const Case cases[] = {
        {"same size", patternPicture(W, H, 1), true, false},
        {"other size", patternPicture(W + 1, H, 1), true, true},
        {"empty", QImage(), true, true},
        {"overdraw off", patternPicture(W, H, 1), false, true},
    };
    for (const Case& c : cases) {
        TTransitionView view;
        view.SetManual(true);
        view.SetOverDraw(c.overDraw);
        // The client is twice the picture in each direction, so the display rectangle at the
        // top-left covers exactly the red quarter.
        view.SetClientSize(2 * W, 2 * H);
        view.SetBgPicture(background);
        view.SetBgMode(bmStretched);
        if (!c.screen.isNull()) view.SetDisplayAnimate(c.screen);
        view.SetPicture(incoming);
        view.Start();
        EXPECT_EQ(view.OldFromBackground(), c.fromBackground) << c.name;
        if (!c.fromBackground) {
            EXPECT_EQ(view.previouspic(), c.screen) << c.name;
        } else {
            // The display rectangle is the client's top-left quarter: the
            // stretched background's red quarter, scaled to the picture.
            EXPECT_EQ(view.previouspic(), solidPicture(W, H, 0xFFFF0000u)) << c.name;
        }
        // In every case, Start shows the outgoing picture as the first frame.
        EXPECT_EQ(view.displayAnimate(), view.previouspic()) << c.name;
    }
}

TEST(Engine, OutgoingPictureFromTheBackgroundFollowsItsChanges) {
    TTransitionView view;
    view.SetManual(true);
    view.SetStyle(5);
    view.SetClientSize(W, H);
    // With no background picture, the outgoing picture is the fill colour, blue.
    view.SetBgMode(bmNone);
    view.SetColor(rgbColour(0, 0, 255));
    view.SetPicture(patternPicture(W, H, 2));
    view.Start();
    EXPECT_EQ(view.previouspic().pixel(3, 3), 0xFF0000FFu);
    view.SetProgress(10);
    // Changing the background while busy rebuilds the outgoing picture, and the current frame at
    // 10 is composed again from it.
    view.SetBgPicture(solidPicture(4, 4, 0xFF00FF00u));
    view.SetBgMode(bmTiled);
    EXPECT_EQ(view.previouspic().pixel(3, 3), 0xFF00FF00u);
    EXPECT_EQ(view.displayAnimate().pixel(W - 1, 0), 0xFF00FF00u) << "the frame is composed again";
}

// The generator's use: one SetProgress per output frame, Start on the first,
// Stop after the last, and the final frame becomes the next outgoing picture.
TEST(Engine, ManualTransitionsFollowOneAnotherAsTheGeneratorDrivesThem) {
    const QImage photos[] = {patternPicture(W, H, 1), patternPicture(W, H, 2),
                             patternPicture(W, H, 3)};
    TTransitionView view;
    view.SetDisplayAnimate(photos[0]);
    // T frames per transition, with q running from 0 to T.
    const int T = 10;
    for (int next = 1; next <= 2; ++next) {
        view.SetPicture(photos[next]);
        std::vector<QImage> frames;
        for (int q = 0; q <= T; ++q) {
            // Style and manual mode are set on every frame, so the first transition uses effect 61
            // and the second effect 62.
            view.SetStyle(60 + next);
            view.SetManual(true);
            // Progress is 10 at q=0, 20 at q=1, 100 at q=9 and 110 at q=10, which is clamped to
            // 100. The first call comes before Start and is ignored, so frame 0 is the outgoing
            // photo at progress 0.
            view.SetProgress(int(roundHalfEven(100.0 / T * (q + 1))));
            // Start runs only on the first frame of each transition, since the engine stays busy
            // until Stop.
            if (!view.Busy() && !view.IsPictureEmpty()) view.Start();
            frames.push_back(view.displayAnimate());
        }
        // Stop keeps the final frame on the screen. The next pass's Start then takes that frame as
        // its outgoing photo, which frames[0] confirms.
        view.Stop();
        EXPECT_EQ(frames[0], photos[next - 1]) << "the first frame shows the outgoing photo";
        EXPECT_EQ(frames[1], runEffect(60 + next, photos[next - 1], photos[next], 20));
        EXPECT_EQ(frames[T - 1], photos[next]);
        EXPECT_EQ(frames[T], photos[next]);
        EXPECT_EQ(view.displayAnimate(), photos[next]);
    }
}

// ---------------------------------------------------------------- automatic --

struct AutomaticEngine {
    TTransitionView view;
    std::vector<std::string> events;
    // Every value OnProgress reports, in order, so the steps can be checked.
    std::vector<int> progress;
    QImage outgoing = patternPicture(W, H, 1), incoming = patternPicture(W, H, 2);

    // threaded chooses whether frames are driven on a separate thread or on the calling side. The
    // style, step and delay are set before the pictures.
    AutomaticEngine(bool threaded, int step, int delay) {
        view.SetThreaded(threaded);
        view.SetStep(step);
        view.SetDelay(delay);
        view.SetStyle(5);
        view.OnProgress = [this](auto& v) { progress.push_back(v.Progress()); };
        view.OnComplete = [this](auto&) { events.push_back("complete"); };
        view.OnStop = [this](auto&) { events.push_back("stop"); };
        view.SetDisplayAnimate(outgoing);
        view.SetPicture(incoming);
    }

    // Runs the application's events until the transition has stopped.
    void waitForStop() {
        QEventLoop loop;
        QTimer guard;
        // The guard quits the loop after 10 seconds, so a run that never stops fails the checks
        // instead of hanging the test.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(10000);
        auto previous = view.OnStop;
        // The previous handler is captured by value and still called, so the events are recorded
        // as usual. It is put back when waiting ends.
        view.OnStop = [&, previous](auto& v) {
            previous(v);
            loop.quit();
        };
        // A run that stopped before this point would never call quit, so the loop runs only while
        // the transition is busy.
        if (view.Busy()) loop.exec();
        view.OnStop = previous;
    }
};

// Step 30 gives 30, 60 and 90, then 120 is clamped to 100. OnComplete fires before OnStop, and the
// run ends with the incoming picture shown and no thread left.
TEST(AutomaticEngine, RunsToTheEndThenCompletesAndStops) {
    for (bool threaded : {false, true}) {
        AutomaticEngine e(threaded, 30, 0);
        e.view.Start();
        e.waitForStop();
        EXPECT_EQ(e.progress, (std::vector<int>{30, 60, 90, 100})) << "threaded " << threaded;
        EXPECT_EQ(e.events, (std::vector<std::string>{"complete", "stop"}))
            << "threaded " << threaded;
        EXPECT_FALSE(e.view.Busy());
        EXPECT_FALSE(e.view.HasAnimationThread());
        EXPECT_EQ(e.view.displayAnimate(), e.incoming);
    }
}

// In reverse, the run starts at 100 and goes down by 30 to 70, 40 and 10, then -20 is clamped to
// 0, which shows the outgoing picture again.
TEST(AutomaticEngine, RunsBackwardsWithReverse) {
    for (bool threaded : {false, true}) {
        AutomaticEngine e(threaded, 30, 0);
        e.view.SetReverse(true);
        e.view.OnStart = [](auto& v, QImage&, QImage&) { EXPECT_EQ(v.Progress(), 100); };
        e.view.Start();
        e.waitForStop();
        EXPECT_EQ(e.progress, (std::vector<int>{70, 40, 10, 0})) << "threaded " << threaded;
        EXPECT_EQ(e.view.displayAnimate(), e.outgoing) << "back at the outgoing picture";
        EXPECT_EQ(e.events, (std::vector<std::string>{"complete", "stop"}));
    }
}

// Step 1 with a 20 ms delay would need about 100 frames. A Stop after 50 ms must wait for the
// thread, fire only OnStop and leave fewer than 100 progress values.
TEST(AutomaticEngine, StopEndsAThreadedRunWithoutCompleting) {
    AutomaticEngine e(true, 1, 20);
    e.view.Start();
    EXPECT_TRUE(e.view.HasAnimationThread());
    QThread::msleep(50);
    e.view.Stop();
    EXPECT_FALSE(e.view.Busy());
    EXPECT_FALSE(e.view.HasAnimationThread()) << "the thread is gone when Stop returns";
    EXPECT_EQ(e.events, (std::vector<std::string>{"stop"}));
    EXPECT_LT(e.progress.size(), 100u);
}

// Without a thread and with no delay, the whole run happens inside Start. Calling Stop from
// OnProgress at 30 ends it with a single OnStop, no OnComplete and no later frames.
TEST(AutomaticEngine, StopFromAnEventEndsANonThreadedRunOnce) {
    AutomaticEngine e(false, 10, 0);
    e.view.OnProgress = [&e](auto& v) {
        e.progress.push_back(v.Progress());
        if (v.Progress() == 30) v.Stop();
    };
    e.view.Start();
    EXPECT_EQ(e.progress, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(e.events, (std::vector<std::string>{"stop"}));
}

// Switching to manual ends the thread but keeps the transition busy, so progress stays frozen
// during the second sleep. Switching back with no delay resumes the run to 100, then completes and
// stops.
TEST(AutomaticEngine, ManualModeTakesOverAndHandsBack) {
    AutomaticEngine e(true, 2, 20);
    e.view.Start();
    QThread::msleep(60);
    e.view.SetManual(true);
    EXPECT_TRUE(e.view.Busy()) << "switching to manual leaves the transition prepared";
    EXPECT_FALSE(e.view.HasAnimationThread());
    const size_t framesSoFar = e.progress.size();
    QThread::msleep(60);
    EXPECT_EQ(e.progress.size(), framesSoFar);
    e.view.SetDelay(0);
    e.view.SetManual(false);
    e.waitForStop();
    EXPECT_EQ(e.progress.back(), 100);
    EXPECT_EQ(e.events, (std::vector<std::string>{"complete", "stop"}));
}

// Each frame takes at least 25 ms while the delay is 10 ms. With exact timing, the step of 10
// grows to at least 10*25/10 = 25; without it, every step stays 10.
TEST(AutomaticEngine, ExactTimingEnlargesTheStepAfterAnOverrun) {
    for (bool exact : {false, true}) {
        AutomaticEngine e(false, 10, 10);
        e.view.SetExactTiming(exact);
        e.view.OnAfterNewFrame = [](auto&, QImage&, QImage&) {
            QThread::msleep(25);
        };  // every frame overruns
        e.view.Start();
        ASSERT_GE(e.progress.size(), 2u);
        // The step that reaches 100 may be cut short by the clamp, so the loop stops there.
        for (size_t i = 1; i < e.progress.size() && e.progress[i] < 100; ++i) {
            const int increment = e.progress[i] - e.progress[i - 1];
            if (exact) EXPECT_GE(increment, 25) << "MulDiv(10, elapsed >= 25, 10)";
            else EXPECT_EQ(increment, 10);
        }
    }
}

// The view is destroyed mid-run on its thread. The events vector outlives it and must stay empty,
// so destruction fires neither OnComplete nor OnStop.
TEST(AutomaticEngine, DestroyingABusyEngineFiresNoEvents) {
    std::vector<std::string> events;
    {
        TTransitionView view;
        view.SetThreaded(true);
        view.SetStep(1);
        view.SetDelay(30);
        view.OnComplete = [&](auto&) { events.push_back("complete"); };
        view.OnStop = [&](auto&) { events.push_back("stop"); };
        view.SetPicture(patternPicture(W, H, 2));
        view.Start();
    }
    EXPECT_TRUE(events.empty());
}

// ------------------------------------------------------------------ display --

TEST(EngineDisplay, PlacesTheDisplayRectangle) {
    struct Case {
        QSize client;
        int frame;
        bool center, stretch, proportional;
        QRect expected;
    };
    // In a 100x100 client, centring 40x30 gives (100-40)/2=30 and (100-30)/2=35, and the centred
    // rectangle ignores the frame width. Proportional stretch gives 100x75, centred at y=12, and a
    // 200x60 client gives 80x60 at x=60. A picture that already fits stays at its own size.
    const Case cases[] = {
        {{100, 100}, 0, false, false, false, QRect(0, 0, 40, 30)},
        {{100, 100}, 0, true, false, false, QRect(30, 35, 40, 30)},
        {{100, 100}, 5, false, false, false, QRect(5, 5, 40, 30)},
        {{100, 100}, 5, true, false, false, QRect(30, 35, 40, 30)},
        {{100, 100}, 0, false, true, false, QRect(0, 0, 100, 100)},
        {{100, 100}, 0, false, true, true, QRect(0, 0, 100, 75)},
        {{100, 100}, 0, true, true, true, QRect(0, 12, 100, 75)},
        {{20, 60}, 0, false, false, true, QRect(0, 0, 20, 15)},  // larger than the client: shrunk
        {{200, 60}, 0, true, true, true, QRect(60, 0, 80, 60)},
        {{100, 100}, 0, false, false, true, QRect(0, 0, 40, 30)},  // fits: left alone
    };
    for (const Case& c : cases) {
        TTransitionView view;
        view.SetManual(true);
        view.SetClientSize(c.client.width(), c.client.height());
        view.SetFrameWidth(c.frame);
        view.SetCenter(c.center);
        view.SetStretch(c.stretch);
        view.SetProportional(c.proportional);
        view.SetPicture(patternPicture(W, H, 2));
        view.Start();
        EXPECT_EQ(view.DisplayRect(), c.expected)
            << c.client.width() << "x" << c.client.height() << " frame " << c.frame << " center "
            << c.center << " stretch " << c.stretch << " proportional " << c.proportional;
    }
}

TEST(EngineDisplay, PaintsTheScreenTheFrameLineAndTheBackground) {
    TTransitionView view;
    view.SetManual(true);
    view.SetClientSize(100, 80);
    view.SetCenter(true);
    view.SetFrameWidth(3);
    view.SetFrameColor(rgbColour(255, 0, 0));
    view.SetColor(rgbColour(0, 0, 255));
    view.SetBgPicture(solidPicture(10, 10, 0xFF00FF00u));
    view.SetBgMode(bmCentered);
    view.SetDisplayAnimate(patternPicture(W, H, 1));
    view.SetPicture(patternPicture(W, H, 2));
    view.Start();
    // A 100x80 client with a centred 40x30 picture gives (30,25).
    ASSERT_EQ(view.DisplayRect(), QRect(30, 25, 40, 30));

    // The window starts black, so any pixel the paint skips stays black.
    QImage window = solidPicture(100, 80, 0xFF000000u);
    {
        QPainter painter(&window);
        view.PaintTo(painter);
    }
    EXPECT_EQ(window.pixel(30, 25), view.displayAnimate().pixel(0, 0));
    EXPECT_EQ(window.pixel(69, 54), view.displayAnimate().pixel(39, 29));
    // A 3-pixel frame line lies just outside the display rectangle, so (27,22) and (72,57) are its
    // outer corners.
    EXPECT_EQ(window.pixel(27, 22), 0xFFFF0000u) << "the frame line, outside the display rectangle";
    EXPECT_EQ(window.pixel(72, 57), 0xFFFF0000u);
    // The 10x10 background is centred and covers only the middle of the client. The blue client
    // colour fills the rest: a corner, a point above the picture and a point between the frame
    // line and the picture.
    EXPECT_EQ(window.pixel(0, 0), 0xFF0000FFu) << "the colour around the centred background";
    EXPECT_EQ(window.pixel(50, 20), 0xFF0000FFu);
    EXPECT_EQ(window.pixel(26, 40), 0xFF0000FFu);

    // A paint inside the display rectangle draws the screen only.
    QImage partial = solidPicture(100, 80, 0xFF000000u);
    {
        QPainter painter(&partial);
        // A paint region inside the display rectangle redraws only the screen. The frame-line
        // pixel stays black, and InPaint is false again once HandlePaint returns.
        view.HandlePaint(painter, QRect(35, 30, 10, 10));
    }
    EXPECT_EQ(partial.pixel(35, 30), view.displayAnimate().pixel(5, 5));
    EXPECT_EQ(partial.pixel(27, 22), 0xFF000000u);
    EXPECT_FALSE(view.InPaint());
}

// A 10x6 tile with a red top-left pixel is tiled from the client's corner. Red therefore appears
// every 10 columns and every 6 rows, while (24,11) falls inside a tile and stays green.
TEST(EngineDisplay, TilesTheBackgroundFromItsCorner) {
    TTransitionView view;
    view.SetClientSize(25, 12);
    QImage tile(10, 6, QImage::Format_RGB32);
    tile.fill(0xFF00FF00u);
    tile.setPixel(0, 0, 0xFFFF0000u);
    view.SetBgPicture(tile);
    QImage window = solidPicture(25, 12, 0xFF000000u);
    {
        QPainter painter(&window);
        view.PaintTo(painter);  // an empty screen: only the background
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(10, 0), QPoint(20, 6), QPoint(0, 6)})
        EXPECT_EQ(window.pixel(corner), 0xFFFF0000u) << corner.x() << "," << corner.y();
    EXPECT_EQ(window.pixel(24, 11), 0xFF00FF00u);
}

}  // namespace
}  // namespace mtv::test
