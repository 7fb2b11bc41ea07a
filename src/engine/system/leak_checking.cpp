// What LeakSanitizer needs to know about the libraries under the engine. Other builds get nothing from this file.

#if __has_feature(address_sanitizer)

/// Keeps the graphics driver loaded: once it is gone, what its own statics hold would be reported as leaks.
extern "C" int dlclose(void*) { return 0; }

/// The OpenXR loader loses its record of an instance that is destroyed, and SDL leaves its D-Bus connection open.
extern "C" const char* __lsan_default_suppressions() { return "leak:libopenxr_loader.so\nleak:libdbus-1.so\n"; }

#endif
