// How often a player's circle round the stump ties the chain, by circle size
// and speed, mouse report rate and frame rate. Synthetic circles go through
// the game's own pointer routing and lasso detector, with the frame clock
// ticked as the game ticks it, once with each frame's time charged to the
// first event after the frame only (the game as it is) and once with every
// event charged the whole frame time (the charge the game used to make).
// Needs an X display (the game's clock lives in its Game, which opens with a
// window); prints two tables in Markdown.
//
// usage: lasso_model [tries per cell]   (default 400)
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
#include "play/Rope.h"
#include "play/Stump.h"

namespace {

const double radii[] = {3, 5, 8};                     // world units
const double periods[] = {0.15, 0.2, 0.3, 0.4, 0.6};  // seconds a turn
const int mouseRates[] = {125, 500, 1000};            // reports a second

struct Display {
    int fps;
    bool held;  // frames paced by the display; otherwise back to back
};
const Display displays[] = {{60, true}, {144, true}, {200, false}, {1000, false}};

const int radiusCount = 3;
const int periodCount = 5;
const int rateCount = 3;
const int displayCount = 4;

// The stump sits mid-field; the bull far off, where no circle reaches.
const float stumpX = 0.0f;
const float stumpY = 37.0f;

// One try, the same for both charges: the pointer's events and the frames'
// clock readings, in seconds from the start of the gesture.
struct Try {
    std::vector<double> eventTimes;
    std::vector<int> eventPx, eventPy;  // window pixels
    std::vector<double> tickTimes;
    float windowLeft;  // seconds left in the stump's running window at the start
    bool crowded;      // some frame saw two events or more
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

Try makeTry(std::mt19937& rng, double radius, double period, int mouseRate, const Display& display)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> normal(0.0, 1.0);
    Try made;
    made.windowLeft = static_cast<float>(0.2 * (1.0 - unit(rng)));  // in (0, 0.2]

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

    made.crowded = false;
    size_t e = 0;
    for (size_t k = 0; k < made.tickTimes.size(); ++k) {
        double next = k + 1 < made.tickTimes.size() ? made.tickTimes[k + 1] : 1e9;
        int seen = 0;
        for (; e < made.eventTimes.size() && made.eventTimes[e] < next; ++e) {
            ++seen;
        }
        made.crowded = made.crowded || seen >= 2;
    }
    return made;
}

// Plays one try through the game's routing; true if the chain was tied.
bool play(const Try& attempt, bool chargeEveryEvent)
{
    delete currentStump;
    currentStump = new Stump(stumpX, stumpY);
    currentStump->detector->timeLeft = attempt.windowLeft;
    ropes.segments.clear();

    Game& game = Game::instance();
    // GLUT's clock is whole milliseconds since start-up.
    const double clockStart = 1000.0;
    game.lastTimeMs =
        static_cast<int32_t>(std::floor((clockStart + attempt.tickTimes[0] - 0.02) * 1000));
    size_t e = 0;
    // Events that arrived before the first frame wait for it.
    for (size_t k = 0; k < attempt.tickTimes.size(); ++k) {
        game.tickAt(static_cast<int32_t>(std::floor((clockStart + attempt.tickTimes[k]) * 1000)));
        double next = k + 1 < attempt.tickTimes.size() ? attempt.tickTimes[k + 1] : 1e9;
        for (; e < attempt.eventTimes.size() && attempt.eventTimes[e] < next; ++e) {
            if (chargeEveryEvent) {
                // Every event taken for the first after a tick: a tick number
                // the routing has not charged yet, with the same frame time.
                ++game.tickCount;
            }
            Mouse::instance().onMotion(attempt.eventPx[e], attempt.eventPy[e]);
        }
    }
    return !ropes.segments.empty();
}

struct Cell {
    int tries = 0;
    int tiedBefore = 0;  // every event charged
    int tiedNow = 0;     // each frame charged once
};

}  // namespace

int main(int argc, char** argv)
{
    int tries = argc > 1 ? std::atoi(argv[1]) : 400;
    openBenchWindow(argc, argv);
    Game::instance();
    GameState = Playing;
    currentBull = new Bull(45, 70);

    static Cell cells[displayCount][rateCount][radiusCount][periodCount];
    long quietTries = 0;
    long quietDiffering = 0;
    for (int d = 0; d < displayCount; ++d) {
        for (int m = 0; m < rateCount; ++m) {
            for (int r = 0; r < radiusCount; ++r) {
                for (int p = 0; p < periodCount; ++p) {
                    Cell& cell = cells[d][m][r][p];
                    unsigned seed = 1 + (((d * rateCount + m) * radiusCount + r) * periodCount + p);
                    std::mt19937 rng(seed);
                    for (int i = 0; i < tries; ++i) {
                        Try attempt =
                            makeTry(rng, radii[r], periods[p], mouseRates[m], displays[d]);
                        bool before = play(attempt, true);
                        bool now = play(attempt, false);
                        ++cell.tries;
                        cell.tiedBefore += before;
                        cell.tiedNow += now;
                        if (!attempt.crowded) {
                            ++quietTries;
                            quietDiffering += before != now;
                        }
                    }
                }
            }
        }
    }

    bool fell = false;
    for (int table = 0; table < 2; ++table) {
        std::printf("\n%s\n\n", table == 0
                                    ? "Every event charged the whole frame time (before the mend): "
                                      "% of tries that tie the chain"
                                    : "Each frame's time charged once (the game now): "
                                      "% of tries that tie the chain");
        std::printf("| frames/s | mouse Hz | radius |");
        for (double period : periods) {
            std::printf(" %.2f s |", period);
        }
        std::printf("\n|---|---|---|");
        for (int p = 0; p < periodCount; ++p) {
            std::printf("---|");
        }
        std::printf("\n");
        for (int d = 0; d < displayCount; ++d) {
            for (int m = 0; m < rateCount; ++m) {
                for (int r = 0; r < radiusCount; ++r) {
                    std::printf("| %d%s | %d | %g |", displays[d].fps,
                                displays[d].held ? " held" : "", mouseRates[m], radii[r]);
                    for (int p = 0; p < periodCount; ++p) {
                        const Cell& cell = cells[d][m][r][p];
                        int tied = table == 0 ? cell.tiedBefore : cell.tiedNow;
                        std::printf(" %d |",
                                    static_cast<int>(std::lround(100.0 * tied / cell.tries)));
                        fell = fell || cell.tiedNow < cell.tiedBefore;
                    }
                    std::printf("\n");
                }
            }
        }
    }

    std::printf("\n%d tries per cell, fixed seeds.\n", tries);
    const Cell& goal = cells[0][2][1][1];
    std::printf("Goal, 0.2 s circles of radius 5 at 60 frames/s with a 1000 Hz mouse: %.1f %% "
                "(before: %.1f %%)\n",
                100.0 * goal.tiedNow / goal.tries, 100.0 * goal.tiedBefore / goal.tries);
    std::printf("%s\n", fell ? "Some cell ties less often with each frame charged once."
                             : "No cell ties less often with each frame charged once.");
    std::printf("%ld tries had no frame with two events or more; %ld of them came out "
                "differently under the two charges.\n",
                quietTries, quietDiffering);
    return fell || quietDiffering ? 1 : 0;
}
