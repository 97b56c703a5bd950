# The browser build (emcmake). Emscripten brings its own OpenAL and has no
# V4L2, so the targets the modules link against are made here; everything
# else comes from the static library stack scripts/web builds.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(PkgConfig::V4L2 INTERFACE IMPORTED)

# Exceptions are off by default under emcc; the game reports bad files by them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)
set(BRISQUEL_TESTS OFF CACHE BOOL "" FORCE)
set(BRISQUEL_BENCH OFF CACHE BOOL "" FORCE)
