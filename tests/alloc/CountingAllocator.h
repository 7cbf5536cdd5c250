#pragma once

// The allocation checks replace the global allocator with one that counts;
// each check is a program of its own, kept apart from the main test binary.

// Allocations made through operator new since the program started.
long allocationCount();
