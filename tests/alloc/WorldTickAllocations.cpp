// Once the pools and lists are warm, a world tick allocates nothing. This
// program replaces the global allocator to count, so it is kept apart from
// the main test binary.
#include <cstdio>
#include <cstdlib>
#include <new>
#include "alloc/CountingAllocator.h"

#include "support/SyntheticWorld.h"

namespace {}  // namespace

int main() {
    int failures = 0;
    for (int objects : {100, 1000}) {
        SyntheticWorld world(objects);
        for (int i = 0; i < 3000; ++i) world.tick();
        const long before = allocationCount();
        for (int i = 0; i < 1000; ++i) world.tick();
        const long made = allocationCount() - before;
        std::printf("%d objects (%zu live): %ld allocations in 1000 warm ticks\n", objects, world.engine.objs().size(),
                    made);
        if (made != 0) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
