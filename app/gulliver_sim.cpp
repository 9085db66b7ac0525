// gulliver-sim: plays one level headless and prints a JSON report (see app/sim/SimOptions.h).
#include <iostream>
#include <string>

#include "app/sim/Sim.h"

int main(int argc, char** argv) {
    std::string out, err;
    const int code = gulliver::sim::SimMain(argc, argv, &out, &err);
    std::cout << out;
    std::cerr << err;
    return code;
}
