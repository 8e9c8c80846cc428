#include <cstdio>

#include "host/runtime/HeadlessHost.h"

int main() {
    grove::HeadlessHost host;
    host.Step(1);
    std::puts("grove: headless host ran one frame on an empty scene");
    return 0;
}
