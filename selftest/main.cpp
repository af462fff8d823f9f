// The self-test of the tree library. Takes no arguments and no input.
#include "selftest/runner.h"

int main() { return selftest::runAllTests(); }
