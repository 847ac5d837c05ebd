#pragma once

#include <cstddef>

// Makes room ahead in the heap the calling thread allocates from, for about
// `bytes` of small blocks to come (a register read on a thread of its own).
//
// The C library gives each further thread a heap of its own and grows it by
// the page, one mprotect call for each: a register of 100,000 entries made
// on a thread took some 3,000 of them, each holding the process's map of its
// memory against the other threads (the toolkit's start, loading libraries
// and touching new pages, beside it). Taking and freeing blocks just under
// the size the library would map on their own grows the heap in steps of
// that size instead; the room is given back at once, its pages barely
// written (the library's note at the head of each block).
//
// Only room: nothing stays allocated, at most kMaxBytes are asked for, and
// when memory cannot be had the reading simply grows the heap as it goes.
void ReserveThreadHeap(std::size_t bytes);
