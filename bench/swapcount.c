/* Preloaded into the unchanged game (or the floor program) to measure it from
 * outside: wraps glXSwapBuffers, which glutSwapBuffers calls once per frame.
 *
 * SWAPCOUNT_OUT   file the results are appended to, one "key value" a line
 * SWAPCOUNT_T0_NS CLOCK_MONOTONIC nanoseconds just before the exec
 *
 * Lines written: "first_swap_ms" (exec to the end of the first swap), on every
 * SIGUSR1 a "mark <swaps> <ns> <cpu ns>" at the next swap (so marks fall on
 * frame boundaries; cpu is the CPU time of all the process's threads), and at exit "swaps" and
 * "peak_rss_kb" (VmHWM). */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(Display*, GLXDrawable);

static SwapFunction realSwap;
static int outFd = -1;
static long long execNs;
static unsigned long long swaps;
static volatile sig_atomic_t markWanted;

static long long clockNs(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static long long nowNs(void)
{
    return clockNs(CLOCK_MONOTONIC);
}

static void writeLine(const char* line)
{
    if (outFd >= 0) {
        ssize_t ignored = write(outFd, line, strlen(line));
        (void)ignored;
    }
}

static void onMarkSignal(int signalNumber)
{
    (void)signalNumber;
    markWanted = 1;
}

static long peakRssKb(void)
{
    FILE* status = fopen("/proc/self/status", "r");
    char line[256];
    long kb = -1;
    if (status == NULL) {
        return kb;
    }
    while (fgets(line, sizeof line, status) != NULL) {
        if (strncmp(line, "VmHWM:", 6) == 0) {
            kb = strtol(line + 6, NULL, 10);
        }
    }
    fclose(status);
    return kb;
}

__attribute__((constructor)) static void start(void)
{
    const char* out = getenv("SWAPCOUNT_OUT");
    const char* t0 = getenv("SWAPCOUNT_T0_NS");
    if (out != NULL) {
        outFd = open(out, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    execNs = t0 != NULL ? atoll(t0) : nowNs();
    signal(SIGUSR1, onMarkSignal);
}

__attribute__((destructor)) static void finish(void)
{
    char line[128];
    snprintf(line, sizeof line, "swaps %llu\npeak_rss_kb %ld\n", swaps, peakRssKb());
    writeLine(line);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    char line[128];
    if (realSwap == NULL) {
        realSwap = (SwapFunction)dlsym(RTLD_NEXT, "glXSwapBuffers");
    }
    realSwap(display, drawable);
    ++swaps;
    if (swaps == 1) {
        snprintf(line, sizeof line, "first_swap_ms %.3f\n", (nowNs() - execNs) / 1e6);
        writeLine(line);
    }
    if (markWanted) {
        markWanted = 0;
        snprintf(line, sizeof line, "mark %llu %lld %lld\n", swaps, nowNs(),
                 clockNs(CLOCK_PROCESS_CPUTIME_ID));
        writeLine(line);
    }
}
