#include "host/lib/run.h"

int main(int argc, char** argv) { return host::run(std::vector<std::string>(argv, argv + argc)); }
