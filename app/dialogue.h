#ifndef KVADRATNA_APP_DIALOGUE_H
#define KVADRATNA_APP_DIALOGUE_H

#include <cstdio>

// Process exit statuses, all of them.
constexpr int status_ok = 0;
constexpr int status_error = 1;

// One pass of the console dialogue: prompt on out, read a, b and c from in,
// print one result line on out. Returns status_ok, or status_error after one
// line on err when in does not yield three numbers or cannot be read (nothing
// more goes to out then), or when out could not be written.
int run_dialogue(std::FILE* in, std::FILE* out, std::FILE* err);

#endif
