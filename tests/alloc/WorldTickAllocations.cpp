// Once the pools and lists are warm, a world tick allocates nothing. This
// program replaces the global allocator to count, so it is kept apart from
// the main test binary.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "support/SyntheticWorld.h"

namespace {

long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

int main() {
    int failures = 0;
    for (int objects : {100, 1000}) {
        SyntheticWorld world(objects);
        for (int i = 0; i < 3000; ++i) world.tick();
        const long before = allocations;
        for (int i = 0; i < 1000; ++i) world.tick();
        const long made = allocations - before;
        std::printf("%d objects (%zu live): %ld allocations in 1000 warm ticks\n", objects, world.engine.objs().size(),
                    made);
        if (made != 0) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
