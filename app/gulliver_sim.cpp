// gulliver-sim: plays a scripted session headless and prints a JSON report (see app/sim/SimOptions.h);
// --validate checks the shipped levels, --check FILE a level file of its own.
#include <iostream>
#include <string>

#include "app/sim/Sim.h"
#include "app/sim_check.h"
#include "app/sim_validate.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--validate") return gulliver::sim::ValidateMain(argc, argv, std::cout, std::cerr);
    if (argc > 1 && std::string(argv[1]) == "--check") return gulliver::sim::CheckMain(argc, argv, std::cout, std::cerr);
    std::string out, err;
    const int code = gulliver::sim::SimMain(argc, argv, &out, &err);
    std::cout << out;
    std::cerr << err;
    return code;
}
