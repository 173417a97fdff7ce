// How long a circle round the stump may take and still tie the chain, per
// frame rate and mouse report rate, under each timing setting. Synthetic
// circles go through the game's own pointer routing and lasso detector, with
// the frame clock ticked as the game ticks it, once with each frame's time
// charged to the first event after the frame only (the charge before the
// real-time window) and once with the time since the last charged event
// (the game now). For every row it finds the longest circle period that
// ties in at least half the tries. Needs an X display (the game's clock
// lives in its Game, which opens with a window); prints Markdown tables.
//
// usage: lasso_model [tries per point]   (default 200)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "BenchWindow.h"
#include "app/Game.h"
#include "app/GameState.h"
#include "input/Mouse.h"
#include "play/Bull.h"
#include "play/GestureCharge.h"
#include "play/Rope.h"
#include "play/Stump.h"
#include "play/TimingSetting.h"

namespace {

const double radius = 5;                    // world units
const int mouseRates[] = {125, 500, 1000};  // reports a second

struct Display {
    int fps;
    bool held;  // frames paced by the display; otherwise back to back
};
const Display displays[] = {{60, true}, {144, true}, {200, false}, {1000, false}};

const int rateCount = 3;
const int displayCount = 4;

// The periods looked at: from 0.1 s up, 10 % apart, to the longest the model
// plays (a circle of 16 s ties under any charge on any row).
const double shortestPeriod = 0.1;
const double periodStep = 1.1;
const double longestPeriod = 16.0;

// The stump sits mid-field; the bull far off, where no circle reaches.
const float stumpX = 0.0f;
const float stumpY = 37.0f;

// One try, the same for both charges: the pointer's events and the frames'
// clock readings, in seconds from the start of the gesture.
struct Try {
    std::vector<double> eventTimes;
    std::vector<int> eventPx, eventPy;  // window pixels
    std::vector<double> tickTimes;
    float windowLeft;  // share of the stump's running window left at the start, (0, 1]
    bool everyFrame;   // every frame during the gesture had an event
};

struct Gesture {
    double radius, period, startAngle, direction;
    double offsetX, offsetY;  // where the hand centres the circle, off the stump
    double stretch;           // the circle a little oval
    double speedWobble, wobblePhase;

    // World point of the pointer t seconds into two turns.
    void at(double t, double& x, double& y) const
    {
        double turn = 2 * M_PI * t / period;
        double angle = startAngle + direction * (turn + speedWobble * std::sin(turn + wobblePhase));
        x = stumpX + offsetX + radius * (1 + stretch) * std::cos(angle);
        y = stumpY + offsetY + radius * (1 - stretch) * std::sin(angle);
    }
};

Try makeTry(std::mt19937& rng, double period, int mouseRate, const Display& display)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> normal(0.0, 1.0);
    Try made;
    made.windowLeft = static_cast<float>(1.0 - unit(rng));

    Gesture g;
    g.radius = radius;
    g.period = period;
    g.startAngle = 2 * M_PI * unit(rng);
    g.direction = unit(rng) < 0.5 ? -1.0 : 1.0;
    double offset = 0.15 * radius * std::sqrt(unit(rng));
    double offsetAngle = 2 * M_PI * unit(rng);
    g.offsetX = offset * std::cos(offsetAngle);
    g.offsetY = offset * std::sin(offsetAngle);
    g.stretch = 0.1 * (2 * unit(rng) - 1);
    g.speedWobble = 0.15 * unit(rng);
    g.wobblePhase = 2 * M_PI * unit(rng);
    const double duration = 2 * period;

    // The mouse reports at its rate, each report a little early or late on
    // its way to the game; the pointer moves in whole pixels, and a report
    // that leaves it on the same pixel makes no motion event.
    const double interval = 1.0 / mouseRate;
    double x, y;
    g.at(0, x, y);
    int lastPx = static_cast<int>(std::lround(400 + 8 * x));
    int lastPy = static_cast<int>(std::lround(600 - 8 * y));
    double phase = interval * unit(rng);
    for (double nominal = phase; nominal < duration; nominal += interval) {
        double t = nominal + interval * std::fmax(-0.3, std::fmin(0.3, 0.1 * normal(rng)));
        g.at(t, x, y);
        int px = static_cast<int>(std::lround(400 + 8 * x));
        int py = static_cast<int>(std::lround(600 - 8 * y));
        if (px == lastPx && py == lastPy) {
            continue;
        }
        made.eventTimes.push_back(t);
        made.eventPx.push_back(px);
        made.eventPy.push_back(py);
        lastPx = px;
        lastPy = py;
    }

    // Frames from a little before the gesture to after it: at the display's
    // beat (give or take when the game gets to read the clock), or back to
    // back, each taking its nominal time give or take a quarter.
    const double frame = 1.0 / display.fps;
    double t = -0.1 + frame * unit(rng);
    for (int k = 0; t < duration + 2 * frame; ++k) {
        if (display.held) {
            made.tickTimes.push_back(t + std::fabs(0.00025 * normal(rng)));
            t += frame;
        } else {
            made.tickTimes.push_back(t);
            t += frame * (0.75 + 0.5 * unit(rng));
        }
    }

    // Only the frames between the first event and the last matter.
    made.everyFrame = true;
    size_t e = 0;
    for (size_t k = 0; k + 1 < made.tickTimes.size(); ++k) {
        int seen = 0;
        for (; e < made.eventTimes.size() && made.eventTimes[e] < made.tickTimes[k + 1]; ++e) {
            ++seen;
        }
        bool during = !made.eventTimes.empty() && made.tickTimes[k] >= made.eventTimes.front()
                      && made.tickTimes[k + 1] <= made.eventTimes.back();
        made.everyFrame = made.everyFrame && (seen > 0 || !during);
    }
    return made;
}

// Plays one try through the game's routing; true if the chain was tied.
bool play(const Try& attempt, bool chargeByFrame)
{
    delete currentStump;
    currentStump = new Stump(stumpX, stumpY);
    currentStump->detector->timeLeft = attempt.windowLeft * currentTiming().window;
    ropes.segments.clear();
    gestureCharge = GestureCharge();

    Game& game = Game::instance();
    // GLUT's clock is whole milliseconds since start-up.
    const double clockStart = 1000.0;
    game.lastTimeMs =
        static_cast<int32_t>(std::floor((clockStart + attempt.tickTimes[0] - 0.02) * 1000));
    size_t e = 0;
    // Events that arrived before the first frame wait for it.
    for (size_t k = 0; k < attempt.tickTimes.size(); ++k) {
        // The hand comes to the stump moving: every frame before the
        // gesture has been paid for by an event of the approach.
        if (e == 0) {
            gestureCharge.owed = 0.0;
        }
        game.tickAt(static_cast<int32_t>(std::floor((clockStart + attempt.tickTimes[k]) * 1000)));
        double next = k + 1 < attempt.tickTimes.size() ? attempt.tickTimes[k + 1] : 1e9;
        bool firstInFrame = true;
        for (; e < attempt.eventTimes.size() && attempt.eventTimes[e] < next; ++e) {
            if (chargeByFrame) {
                // The charge before: the last frame's time to the first
                // event after it, nothing to the others.
                gestureCharge.owed = firstInFrame ? game.getFrameTime() : 0.0;
                gestureCharge.lastFrame = game.getFrameTime();
            }
            firstInFrame = false;
            Mouse::instance().onMotion(attempt.eventPx[e], attempt.eventPy[e]);
        }
    }
    return !ropes.segments.empty();
}

struct Point {
    int tied[2] = {0, 0};  // tries tied: charged by frame, charged in real time
    int tries = 0;
};

struct Model {
    int tries;
    long everyFrameTries = 0;
    long everyFrameDiffering = 0;

    // Both charges over the same tries of one period.
    Point at(int d, int m, double period)
    {
        Point point;
        // A seed per row and period, the same under every timing setting.
        unsigned seed = 1 + static_cast<unsigned>(d * rateCount + m) * 1000
                        + static_cast<unsigned>(std::lround(period * 1000));
        std::mt19937 rng(seed);
        for (int i = 0; i < tries; ++i) {
            Try attempt = makeTry(rng, period, mouseRates[m], displays[d]);
            bool before = play(attempt, true);
            bool now = play(attempt, false);
            point.tied[0] += before;
            point.tied[1] += now;
            ++point.tries;
            if (attempt.everyFrame) {
                ++everyFrameTries;
                everyFrameDiffering += before != now;
            }
        }
        return point;
    }
};

struct Row {
    double longest[2];  // seconds, per charge; 0 when not even the shortest ties
};

// The longest period of the list that ties in at least half the tries, per
// charge: the list is walked up until both charges have failed three
// periods in a row.
Row longestTying(Model& model, int d, int m)
{
    Row row = {{0, 0}};
    int failing[2] = {0, 0};
    for (double period = shortestPeriod; period <= longestPeriod * 1.0001; period *= periodStep) {
        Point point = model.at(d, m, period);
        for (int c = 0; c < 2; ++c) {
            if (2 * point.tied[c] >= point.tries) {
                row.longest[c] = period;
                failing[c] = 0;
            } else {
                ++failing[c];
            }
        }
        if (failing[0] >= 3 && failing[1] >= 3) {
            break;
        }
    }
    return row;
}

void printPeriod(double period)
{
    if (period == 0) {
        std::printf(" < %.2f |", shortestPeriod);
    } else if (period * periodStep > longestPeriod * 1.0001) {
        std::printf(" >= %.1f |", period);
    } else {
        std::printf(" %.2f |", period);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    Model model;
    model.tries = argc > 1 ? std::atoi(argv[1]) : 200;
    openBenchWindow(argc, argv);
    Game::instance();
    GameState = Playing;
    currentBull = new Bull(45, 70);

    static Row rows[4][displayCount][rateCount];
    for (int t = 0; t < timingSettingCount; ++t) {
        timingChoice = t;
        for (int d = 0; d < displayCount; ++d) {
            for (int m = 0; m < rateCount; ++m) {
                rows[t][d][m] = longestTying(model, d, m);
            }
        }
    }

    std::printf("\nLongest circle period, in seconds, that ties the chain in at least half the "
                "tries (radius %g, periods %g %% apart)\n\n",
                radius, 100 * (periodStep - 1));
    std::printf("| frames/s | mouse Hz | timing | window, s | charged by frame (before) | "
                "charged in real time (now) |\n|---|---|---|---|---|---|\n");
    bool standardSame = true;
    double spread[2][2] = {{1e9, 0}, {1e9, 0}};  // per charge: shortest, longest
    for (int t = 0; t < timingSettingCount; ++t) {
        for (int d = 0; d < displayCount; ++d) {
            for (int m = 0; m < rateCount; ++m) {
                const Row& row = rows[t][d][m];
                std::printf("| %d%s | %d | %s | %.1f |", displays[d].fps,
                            displays[d].held ? " held" : "", mouseRates[m], timingSettings[t].name,
                            timingSettings[t].window);
                printPeriod(row.longest[0]);
                printPeriod(row.longest[1]);
                std::printf("\n");
                if (t == 0) {
                    for (int c = 0; c < 2; ++c) {
                        spread[c][0] = std::min(spread[c][0], row.longest[c]);
                        spread[c][1] = std::max(spread[c][1], row.longest[c]);
                    }
                    // 60 held: every frame has a pointer event at every mouse rate.
                    if (d == 0) {
                        standardSame = standardSame && row.longest[0] == row.longest[1];
                    }
                }
            }
        }
    }
    double before = spread[0][0] > 0 ? spread[0][1] / spread[0][0] : 1e9;
    double now = spread[1][0] > 0 ? spread[1][1] / spread[1][0] : 1e9;
    std::printf("\n%d tries per period, fixed seeds.\n", model.tries);
    std::printf("Spread across the rows at the standard timing, longest over shortest: "
                "%.2fx before, %.2fx now.\n",
                before, now);
    std::printf("The 60 held rows are %s under both charges.\n",
                standardSame ? "the same" : "NOT the same");
    std::printf("%ld tries had an event in every frame of the gesture; %ld of them came out "
                "differently under the two charges.\n",
                model.everyFrameTries, model.everyFrameDiffering);
    return now <= 1.2 && standardSame && model.everyFrameDiffering == 0 ? 0 : 1;
}
