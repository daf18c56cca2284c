// Built into the sanitizer builds only (see the top-level CMakeLists.txt), into every
// program that links the game's library, so that a Debug program run by hand reports
// what it should and nothing else. Only system libraries' memory kept for the life of
// the process is named here; nothing of the game's own.
#if defined(__SANITIZE_ADDRESS__)
#define ZENDRY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENDRY_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef ZENDRY_ADDRESS_SANITIZER
// A run whose only leaks are the known ones below ends as quietly as a clean one.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" const char* __lsan_default_suppressions() {
  // libdbus: the connection data SDL's desktop services open stay until exit; dbus frees
  // them only on an explicit shutdown that a library must not call.
  // libpulse: SDL's PulseAudio output (the one a desktop gives, PipeWire's included)
  // leaves a request of its device watch with the library; closing the output does not
  // take it back.
  return "leak:libdbus-1.so\n"
         "leak:libpulse.so\n";
}
#endif
