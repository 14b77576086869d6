#include "host/lib/run.h"

int main() { return host::run(); }
