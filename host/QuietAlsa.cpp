#include "host/QuietAlsa.h"

#include <dlfcn.h>

#include <cstring>

namespace {

extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt,
                                  ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

}  // namespace

void quietAlsa() {
  // Loaded for good: SDL's own dlopen of the library later finds this copy, handler and all.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  if (!alsa) return;
  void* symbol = dlsym(alsa, "snd_lib_error_set_handler");
  if (!symbol) return;
  SetAlsaErrorHandler set = nullptr;
  static_assert(sizeof set == sizeof symbol);
  std::memcpy(&set, &symbol, sizeof set);
  set(ignoreAlsaError);
}
