// The sanitizers' settings, built into every program of a sanitized build (MORVANE_SANITIZE),
// so that ctest, the scripts and a test started by hand all check alike. Variables such as
// ASAN_OPTIONS still add to them or override them for one run.

extern "C" {

//! intercept_tls_get_addr=0: this runtime guesses the bounds of a thread's dynamically loaded
//! TLS blocks (the OpenGL driver's compiler has one) from a header that this C library no
//! longer writes; a block that happens to start 16 bytes into a page gets bounds read from
//! wherever, and the leak check at exit crashes scanning them ("Tracer caught signal 11"),
//! now and then. Those blocks stay roots of the leak check without it: the loader allocates
//! them, and what the loader allocates counts as reachable.
__attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "detect_leaks=1:intercept_tls_get_addr=0";
}

//! The system's libraries keep blocks to the end of the process that no one frees: only
//! they are suppressed, by the file beside this one.
__attribute__((visibility("default"), used)) const char* __lsan_default_options()
{
    return "suppressions=" MORVANE_LEAK_SUPPRESSIONS;
}

//! A stack with each report; the build already stops at the first one
//! (-fno-sanitize-recover), so that no test passes over undefined behaviour.
__attribute__((visibility("default"), used)) const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

//! Libraries stay loaded to the end of the process. The OpenGL library unloads its driver
//! when the display closes: what the driver still holds would then be reported as leaked,
//! from an address no longer in any library, which no suppression can name.
__attribute__((visibility("default"), used)) int dlclose(void*)
{
    return 0;
}

}
