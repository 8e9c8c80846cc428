// Under AddressSanitizer: keeps Mesa's software GL driver loaded for the whole run. Mesa unloads
// it when the last context goes, and the allocations it leaves then have no module to be traced
// to, so leak detection reports them and no suppression can name them. Loaded with RTLD_NODELETE,
// the driver stays (as Mesa's own later load of it shares this one), and what it keeps is reachable.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

namespace {
const bool kDriverKept = [] {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (::dlopen(path, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL)) return true;
    return false;  // no Mesa here: nothing to keep
}();
}  // namespace
#endif
