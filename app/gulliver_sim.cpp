// gulliver-sim: plays a scripted session headless and prints a JSON report (see app/sim/SimOptions.h);
// --validate checks the shipped levels, --check FILE a level file of its own.
#include <iostream>

#include "app/sim/Sim.h"

int main(int argc, char** argv) { return gulliver::sim::SimProgram(argc, argv, std::cout, std::cerr); }
