# The browser build (emcmake). Emscripten brings its own OpenAL and has no
# V4L2 or libjpeg, so the targets the modules link against are made here;
# everything else comes from the static library stack scripts/web builds.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(PkgConfig::V4L2 INTERFACE IMPORTED)
add_library(JPEG::JPEG INTERFACE IMPORTED)
# The webcam's V4L2 backend and its MJPG/YUYV decoding: the browser hands
# over decoded pictures instead.
set(BQ_SKIP_SOURCES "/platform/capture/(v4l2_[a-z_]+|camera_formats)\\.cpp$")

# Exceptions are off by default under emcc; the game reports bad files by them.
add_compile_options(-fexceptions)
# Its libc++ has coroutines only as std::experimental (platform/engine/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0)
set(BRISQUEL_TESTS OFF CACHE BOOL "" FORCE)
set(BRISQUEL_BENCH OFF CACHE BOOL "" FORCE)

# Static SDL2_image and SDL2_ttf export "-static" target names only.
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
