#pragma once

#include <cstdint>

// One number kept in a list: the mission count of a campaign page.
struct Value {
    int32_t value = 0;
};
