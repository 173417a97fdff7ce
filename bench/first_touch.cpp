// What it costs this machine to touch memory for the first time: each new
// 4 kB page is a page fault, which the start-up pays for every buffer and
// texture it fills. Prints the time per page for a first and a second
// pass over 64 MB, and the first pass again with transparent huge pages.
//   first_touch
#include <sys/mman.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {
const std::size_t bytes = 64u << 20;
const std::size_t pageBytes = 4096;

double fillMs(char* memory, int value)
{
    auto start = std::chrono::steady_clock::now();
    std::memset(memory, value, bytes);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void measure(bool hugePages)
{
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        perror("mmap");
        return;
    }
    char* memory = static_cast<char*>(mapped);
    if (hugePages) {
        madvise(memory, bytes, MADV_HUGEPAGE);
    }
    double first = fillMs(memory, 1);
    double second = fillMs(memory, 2);
    double pages = static_cast<double>(bytes / pageBytes);
    printf("%-22s first touch %6.2f us a 4 kB page, touched again %5.2f us\n",
           hugePages ? "huge pages (madvise)" : "4 kB pages", first * 1000 / pages,
           second * 1000 / pages);
    munmap(memory, bytes);
}
}

int main()
{
    measure(false);
    measure(true);
    return 0;
}
