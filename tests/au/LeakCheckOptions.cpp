// Settings of the leak check that runs when the component tests' process exits.

// Thread-local storage is not scanned: the components bring libraries with dynamic thread-local storage,
// and with this toolchain the check's walk over it crashes now and then at exit ("Tracer caught signal
// 11"); what the tests hold themselves is counted by their own live-object, instance, listener and thread
// checks.
extern "C" const char* __lsan_default_options()
{
    return "use_tls=0";
}

// The loader's own scope list: once a component that stays loaded has been opened, a later dlopen that
// widens its scope replaces the list and keeps the old one, which the check would report at exit. And the
// loader's clean-up of a dlopen that failed (a component's editor library missing or not a library)
// keeps a block of its own.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:resize_scopes\nleak:_dl_close_worker\n";
}
