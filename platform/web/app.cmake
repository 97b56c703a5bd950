# The browser page: build/web/index.html with index.js, index.wasm and
# index.data (the assets and the two fonts the game draws with).
set(web_dir ${CMAKE_SOURCE_DIR}/platform/web)
# index.data is written by the link: a changed, added or removed asset links again.
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
list(FILTER packed_assets EXCLUDE REGEX "\\.md$")
set_target_properties(brisquel PROPERTIES
  OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${web_dir}/shell.html;${web_dir}/pre.js;${packed_assets}")
# libsndfile is static here: its codecs come along (pkg-config's private libraries).
target_link_libraries(brisquel PRIVATE ${SNDFILE_STATIC_LDFLAGS})
set(fonts "")
foreach(font /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
             /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing (scripts/setup-deps installs the fonts)")
  endif()
  list(APPEND fonts "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(brisquel PRIVATE
  --shell-file ${web_dir}/shell.html --pre-js ${web_dir}/pre.js -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets" "SHELL:--exclude-file *.md"
  ${fonts}
  -sENVIRONMENT=web -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576)
