// Programs without a display still lay text out with fontconfig and Pango
// (a chart's picture drawn for an export); those libraries keep caches for
// the life of the process, which the leak checker would report at exit.
// The programs' own allocations are still checked.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
         "leak:libcairo.so\nleak:libharfbuzz.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\n";
}
