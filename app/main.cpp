#include "dialogue.h"

#include <cstdio>

int main()
{
    return run_dialogue(stdin, stdout, stderr);
}
