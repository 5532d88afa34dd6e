// What the leak check of AddressSanitizer needs in a program that loads a graphics driver.
#ifdef __SANITIZE_ADDRESS__

// The driver keeps a few blocks in its globals. Were it unloaded with the display, the check would find them
// unreachable and could not even name their owner, so libraries stay loaded.
extern "C" int dlclose(void*) {
    return 0;
}

// The sanitizer guesses the size of a loaded library's thread-local block from its address, now and then wrongly, and
// then crashes while scanning it. Without the guess it still finds the block, as one that the dynamic linker made.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

#endif
