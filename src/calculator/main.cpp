// main.cpp - the calculator's entry point.
#include "dialogue.h"

int main() { run_calculator(); }
