/*
 * Passes the command line to RunRestyler and returns its result as the exit code.
 */
#include "Application.h"

int main(int argc, char** argv) { return RunRestyler(argc, argv); }
